// The one translation unit of the tree that compiles the QOI reference functions (qoi_encode
// for the converter, qoi_decode for resview); every other file includes qoi.h for declarations.
#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>
