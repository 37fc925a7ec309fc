// Log lines of resmerge: "[%m-%d %H:%M:%S] tag: message" on standard output.
#pragma once

// Messages below this level are dropped.
constexpr int sLogLevel = 5;

// Formats one line (message cut to 1023 characters), prints it and flushes. Always returns 0.
long vlog_print(int level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
