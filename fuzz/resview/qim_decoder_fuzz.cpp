// Fuzz target: resview's .qim decoder on bytes in memory; a picture it accepts must hold exactly
// width x height pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "qim_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QimDecodeResult result = decodeQim(data, size);
    if (result.ok() && result.picture.rgba.size() != size_t(result.picture.width) * result.picture.height * 4) {
        abort();
    }
    return 0;
}
