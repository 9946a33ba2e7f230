// The arithmetic of identifiers, and the generator of new ones.
#include "tesk/tools/identifier.h"

#include <cstdlib>
#include <ctime>
#include <optional>

int YgMemUsed = 0;

namespace {

/// What a sum becomes in place of a null value.
constexpr int kInsteadOfNull = 2;

constexpr int wrappingSum(std::int64_t a, std::int64_t b)
{
    return static_cast<int>(a + b);
}

bool isNull(int component)
{
    return component == 0 || component == -1;
}

bool isNegative(int component)
{
    return component < -1;
}

int added(int component, int delta)
{
    int sum = wrappingSum(component, delta);
    if (isNull(sum)) sum = kInsteadOfNull;
    return isNegative(component) && sum > 0 ? -sum : sum;
}

class Generator {
public:
    /// Twice in one second would give the same identifiers again, so the count then simply goes on.
    void restartFromClock()
    {
        const std::time_t now = std::time(nullptr);
        if (restartedAt_ == now) return;
        restartedAt_ = now;
        a_ = wrappingSum(now, -kEpoch);
        b_ = static_cast<int>(std::llabs(YgMemUsed + 1LL));
    }

    YsId next()
    {
        if (++calls_ > kCallsPerSeed) {
            calls_ = 0;
            isSeeded_ = false;
        }
        if (isSeeded_) {
            a_ = wrappingSum(a_, 1);
            b_ = wrappingSum(b_, 1);
        } else {
            seed();
        }
        return {a_, b_, 1};
    }

private:
    static constexpr std::int64_t kEpoch = 1'411'970'400; // 2014-09-29 06:00 UTC
    static constexpr int kCallsPerSeed = 1'000'000;
    static constexpr int kMostSpins = 999'999;

    /// How often the clock can be read before its next second tells apart processes that start together.
    void seed()
    {
        const std::time_t nextSecond = std::time(nullptr) + 1;
        b_ = 1;
        while (std::time(nullptr) < nextSecond) b_ = b_ % kMostSpins + 1;

        std::srand(static_cast<unsigned>(nextSecond));
        a_ = std::rand();
        if (a_ == 0) a_ = 1;
        isSeeded_ = true;
    }

    int a_ = 0;
    int b_ = 0;
    int calls_ = 0;
    bool isSeeded_ = false;
    std::optional<std::time_t> restartedAt_;
};

constinit Generator generator;

} // namespace

void YkIdAdd(YsId* id, int da, int db, int dc)
{
    *id = {added(id->a, da), added(id->b, db), added(id->c, dc)};
}

void YkIdCombine(const YsId* source, const int delta[3], YsId* out)
{
    *out = *source;
    YkIdAdd(out, delta[0], delta[1], delta[2]);
}

void YkIdIncr(YsId* id, int delta)
{
    YkIdAdd(id, delta, delta, delta);
}

int YkIdNegate(YsId* id)
{
    if (id->a > 0) id->a = -id->a;
    return id->a;
}

int YkIdIsNegative(const YsId* id)
{
    return isNegative(id->a);
}

int YkIdNull(const YsId* id)
{
    return isNull(id->a) && isNull(id->b) && isNull(id->c);
}

int YkIdZero(YsId* id)
{
    *id = {0, 0, 0};
    return 0;
}

void YkIdMinusOne(YsId* id)
{
    *id = {-1, -1, -1};
}

int YkIdSame(const YsId* x, const YsId* y)
{
    return x->a == y->a && x->b == y->b && x->c == y->c;
}

void YkIdInit(YsId* id)
{
    if (id)
        *id = generator.next();
    else
        generator.restartFromClock();
}

void YkIdNew(YsId* id)
{
    generator.restartFromClock();
    YkIdInit(id);
}
