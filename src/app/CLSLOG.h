#pragma once

// printf-style logging; each call is one line for the Java-side logger.
void CLSLOG(const char* format, ...) __attribute__((format(printf, 1, 2)));
