#pragma once
// The two ways a native fails: logged (a location line and the message go to
// the engine log, then the message is raised unless an exception is already
// pending) and reported (the message is raised at once, nothing logged).
// Both return false so a native can `return jsb_fail_...(...)`.

struct JSContext;

bool jsb_fail_logged(JSContext* cx, const char* sourcePath, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
bool jsb_fail_reported(JSContext* cx, const char* format, ...) __attribute__((format(printf, 2, 3)));
