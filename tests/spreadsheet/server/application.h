// A strict stand-in for the spreadsheet application. It knows only the members that the library is meant
// to use, each with its exact arguments, and it remembers every call and every misuse.
#pragma once

#include "spreadsheet/server/workbook.h"

#include <functional>
#include <memory>
#include <span>
#include <variant>

namespace tesk::test {

class Application;

/// The kinds of object, as bits.
enum Kind : unsigned {
    kApplication = 0x1,
    kWorkbooks = 0x2,
    kWorkbook = 0x4,
    kWorksheets = 0x8,
    kWorksheet = 0x10,
    kRange = 0x20,
    kRows = 0x40,
    kColumns = 0x80,
    kCharacters = 0x100,
    kFont = 0x200,
    kShapes = 0x400,
    kShape = 0x800,
};

/// Where in the application an object stands.
struct Place {
    Kind kind;
    std::string label; ///< its name in the journal
    Workbook* workbook = nullptr;
    Sheet* sheet = nullptr;
    Area area{};
};

struct Failure {
    HRESULT status = DISP_E_EXCEPTION;
};

/// What a call gives: a value, a new object, or a failure.
using Answer = std::variant<Datum, Place, Failure>;

struct Call {
    Application& application;
    const Place& place;
    const char* member;
    std::vector<Datum> arguments; ///< first argument first
};

struct Member {
    unsigned kinds; ///< of the objects that have it
    const char* name;
    WORD invocation;
    const char* signature; ///< a `Datum::typeLetter` for each argument
    Answer (*run)(const Call&);
};

std::span<const Member> members();

class Application {
public:
    Application();
    Application(const Application&) = delete;
    ~Application();

    /// A reference to the application's own object.
    IDispatch* connect();

    /// The references that are held to all objects together.
    int references() const;

    /// Each call so far, as "Object.Method(1, 'a')", "Object.Property" or "Object.Property = 1".
    std::vector<std::string> journal;

    /// Calls that it does not know, calls on objects that were let go, and releases too many or too early.
    std::vector<std::string> misuses;

    /// Sees each call as the journal has it, and may answer in the application's place.
    std::function<std::optional<Answer>(const std::string& call)> intercept;

    std::deque<Workbook> workbooks;
    std::map<std::string, Datum> properties; ///< those that were put, by "Object.Property"
    int window = 0;
    bool hasQuit = false;

private:
    class Object;

    IDispatch* create(const Place& place);

    /// They outlive their last reference, so that a late use is seen and not a crash.
    std::vector<std::unique_ptr<Object>> objects_;
};

} // namespace tesk::test
