#include "tesk/tools/system_registry.h"

#include "support/import_patch.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace tesk::test {
namespace {

constexpr int kUser = 0;
constexpr int kMachine = 1;

/// Each test has two empty hives: on Linux as any process does, on Windows in a key of its own, to which
/// the library's calls are diverted.
class SystemRegistry : public testing::Test {
#if defined(_WIN32)
protected:
    void SetUp() override
    {
        home_ = "Software\\" + std::filesystem::current_path().filename().string();
        RegCreateKeyA(HKEY_CURRENT_USER, (home_ + "\\user").c_str(), &user_);
        RegCreateKeyA(HKEY_CURRENT_USER, (home_ + "\\machine").c_str(), &machine_);
    }

    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, home_.c_str());
    }

    static void createWide(const wchar_t* path)
    {
        HKEY key = nullptr;
        RegCreateKeyW(user_, path, &key);
        RegCloseKey(key);
    }

    static void setRaw(const char* name, DWORD type, std::string_view bytes)
    {
        RegSetValueExA(user_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
    }

private:
    static HKEY diverted(HKEY key)
    {
        return key == HKEY_CURRENT_USER ? user_ : key == HKEY_LOCAL_MACHINE ? machine_ : key;
    }

    static LSTATUS open(HKEY parent, const char* path, DWORD options, REGSAM access, HKEY* key)
    {
        if (std::string_view(path) == "Forbidden") return ERROR_ACCESS_DENIED;
        return RegOpenKeyExA(diverted(parent), path, options, access, key);
    }

    static LSTATUS create(HKEY parent, const char* path, DWORD, char*, DWORD, REGSAM, void*, HKEY* key,
                          DWORD*)
    {
        return RegCreateKeyA(diverted(parent), path, key);
    }

    /// Fills the buffer first, as an earlier value would have left it.
    static LSTATUS query(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size)
    {
        if (data && size) std::memset(data, 'x', *size);
        return RegQueryValueExA(key, name, reserved, type, data, size);
    }

    static inline HKEY user_, machine_;
    std::string home_;
    ImportPatch open_{"RegOpenKeyExA", open};
    ImportPatch create_{"RegCreateKeyExA", create};
    ImportPatch query_{"RegQueryValueExA", query};
#endif
};

std::optional<std::string> get(int hive, const char* key, const char* value)
{
    std::vector<char> out(260, 'x');
    if (YkRegistryGet(hive, key, value, out.data()) == 0) return out.data();
    EXPECT_STREQ(out.data(), "");
    return std::nullopt;
}

std::optional<std::string> smtpServer(int size = 64)
{
    std::vector<char> out(size, 'x');
    return YkFindSmtpServer(out.data(), size) == 0 ? std::optional<std::string>(out.data()) : std::nullopt;
}

TEST_F(SystemRegistry, WritingCreatesTheKeyInTheChosenHive)
{
    EXPECT_EQ(YkRegistrySet(kUser, "Maker\\Product", "Name", "old"), 0);
    EXPECT_EQ(YkRegistrySet(kUser, "Maker\\Product", "Name", "user"), 0);
    EXPECT_EQ(YkRegistrySet(2, "Maker\\Product", "Name", "machine"), 0);
    EXPECT_EQ(YkRegistrySet(kUser, "Maker\\Product", "Name", nullptr), 0);

    EXPECT_EQ(get(kMachine, "MAKER\\product", "name"), "machine");
    EXPECT_EQ(get(2, "Maker\\Product", "Name"), "user");
    EXPECT_EQ(get(kUser, "Maker", "Name"), std::nullopt);
    EXPECT_EQ(get(kUser, "Other", "Name"), std::nullopt);
    EXPECT_EQ(YkRegistryGet(kUser, "Maker\\Product", "Name", nullptr), 1);
}

TEST_F(SystemRegistry, AValueMustFit260Bytes)
{
    YkRegistrySet(kUser, "Key", "fits", std::string(259, 'a').c_str());
    YkRegistrySet(kUser, "Key", "long", std::string(260, 'a').c_str());
    EXPECT_EQ(get(kUser, "Key", "fits"), std::string(259, 'a'));
    EXPECT_EQ(get(kUser, "Key", "long"), std::nullopt);
}

TEST_F(SystemRegistry, TheProgramFolderIsTheMachinesThenTheUsersThenTheDefault)
{
    const char* key = R"(Software\Microsoft\Windows\CurrentVersion)";
    char out[20];
    EXPECT_EQ(YkProgramFileDir(out, sizeof out), 0);
    EXPECT_STREQ(out, R"(C:\Program Files)");

    YkRegistrySet(kUser, key, "ProgramFilesDir", "U:");
    EXPECT_EQ(YkProgramFileDir(out, sizeof out), 0);
    EXPECT_STREQ(out, "U:");

    YkRegistrySet(kMachine, key, "ProgramFilesDir", R"(M:\a folder with a long name)");
    EXPECT_EQ(YkProgramFileDir(out, sizeof out), 1);
    EXPECT_STREQ(out, R"(M:\a folder with a )");
}

TEST_F(SystemRegistry, TheMailServerIsSearchedForDepthFirst)
{
    EXPECT_EQ(smtpServer(), std::nullopt);
    YkRegistrySet(kUser, "Forbidden", "Other", "passed over");
    YkRegistrySet(kUser, "Mail", "SMTP Server", "outer.example");
    EXPECT_EQ(smtpServer(), "outer.example");
    YkRegistrySet(kUser, "Mail\\Accounts\\1", "SMTP Server", "inner.example");
    EXPECT_EQ(smtpServer(6), "inner");
    YkRegistrySet(kUser, "Mail\\Accounts\\0", "SMTP Server", "x");
    EXPECT_EQ(smtpServer(), std::nullopt);
}

TEST_F(SystemRegistry, AKeyWhoseNameTheCodePageCannotSpellIsPassedOver)
{
#if defined(_WIN32)
    createWide(L"A\u4E2D"); // listed as "A?", under which nothing opens
    YkRegistrySet(kUser, "Mail", "SMTP Server", "mail.example");
    YkRegistrySet(kUser, "Mail", "SMTP Display Name", "Jo Doe");
    EXPECT_EQ(smtpServer(), "mail.example");
    char address[32], name[32], organisation[32];
    EXPECT_EQ(YkFindSmtpUserInfo(address, 32, name, 32, organisation, 32), 0);
    EXPECT_STREQ(name, "Jo_Doe");
#else
    GTEST_SKIP() << "the registry of a Linux process holds only the keys that the library names";
#endif
}

TEST_F(SystemRegistry, TheSendersDetailsLoseTheirBlanksAndCommas)
{
    char address[32] = "stale", name[32] = "stale", organisation[32] = "stale";
    EXPECT_EQ(YkFindSmtpUserInfo(address, 32, name, 32, organisation, 32), 1);

    YkRegistrySet(kUser, "A", "SMTP Organization Name", "Moulds, Dies and More");
    YkRegistrySet(kUser, "B", "SMTP Display Name", "Jo Doe");
    EXPECT_EQ(YkFindSmtpUserInfo(address, 32, name, 32, organisation, 32), 0);
    EXPECT_STREQ(address, "");
    EXPECT_STREQ(name, "Jo_Doe");
    EXPECT_STREQ(organisation, "Moulds__Dies_and_More");
    EXPECT_EQ(YkFindSmtpUserInfo(nullptr, 32, name, 32, organisation, 32), 1);
}

TEST_F(SystemRegistry, ValuesThatOtherProgramsWroteAreTerminatedAndCut)
{
#if defined(_WIN32)
    using namespace std::string_view_literals;
    setRaw("SMTP Server", REG_BINARY, "h\0o\0s\0t\0\0\0x\0"sv);
    EXPECT_EQ(smtpServer(), "host");
    EXPECT_EQ(smtpServer(4), "hos");
    setRaw("SMTP Server", REG_BINARY, std::string(256, 'b'));
    EXPECT_EQ(smtpServer(300), std::string(256, 'b'));
    EXPECT_EQ(get(kUser, "", "SMTP Server"), std::string(256, 'b'));
    setRaw("SMTP Server", REG_BINARY, "h\0i\0"sv);
    EXPECT_EQ(smtpServer(), "hi");
    setRaw("SMTP Server", REG_SZ, "abc");
    EXPECT_EQ(get(kUser, "", "SMTP Server"), "abc");
    setRaw("SMTP Server", REG_DWORD, "abcd");
    EXPECT_EQ(smtpServer(), std::nullopt);
#else
    GTEST_SKIP() << "only the library writes to the registry of a Linux process";
#endif
}

} // namespace
} // namespace tesk::test
