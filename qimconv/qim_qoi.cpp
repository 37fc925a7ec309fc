// The one translation unit that compiles the QOI reference encoder.
#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>
