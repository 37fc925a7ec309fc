// vlog_print: time-stamped log lines on standard output, flushed at once.
#include "log_interface.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

long vlog_print(int level, const char* tag, const char* format, ...) {
    // With sLogLevel at 5, level-2 lines such as loadFilecontext's path line are never printed.
    if (level < sLogLevel) return 0;
    char message[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);

    // Zero-filled, so a failed localtime_r prints an empty stamp instead of garbage.
    char stamp[32] = {};
    time_t now = time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local)) strftime(stamp, sizeof stamp, "[%m-%d %H:%M:%S]", &local);
    printf("%s %s: %s\n", stamp, tag, message);
    fflush(stdout);
    return 0;
}
