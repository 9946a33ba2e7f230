// A minimal base library for the example and the tests. Beyond what the core imports, it lets a program
// supply numbered functions and variables, and read what arrived on the error stack.
#pragma once

#include "tesk/host_api.h"

/// One call that the error stack received. What the call does not pass is 0 or empty.
struct BaseEvent {
    const char* function; ///< "EsLogGeneral", "EsPut", "EsEnter" and so on
    const char* name;     ///< the form or the operation
    int detail;           ///< the field, label, kind or timeout
    int level;            ///< the level or severity
    const char* text;
};

/// What the error stack answers when it is asked.
struct BaseErrorContext {
    int isEnabled = 1;
    const char* form = nullptr;
    int field = 0;
    const char* name = "";
    int label = 0;
    int check = 0;
};

/// Supplies host function `number`; null withdraws it.
TESK_HOST_API void BaseSetFunction(int number, ApFunction function);

/// Supplies host variable `number`; null withdraws it.
TESK_HOST_API void BaseSetVariable(int number, int* variable);

/// The answers that the error stack gives from now on; the program changes them in place.
TESK_HOST_API BaseErrorContext* BaseContext();

/// The calls received so far, oldest first. An event's texts last until `BaseClearEvents`.
TESK_HOST_API int BaseEventCount();
TESK_HOST_API BaseEvent BaseEventAt(int index);
TESK_HOST_API void BaseClearEvents();
