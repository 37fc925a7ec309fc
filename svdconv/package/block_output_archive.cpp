// Handing gathered bytes on to cereal's binary archive.
#include "package/block_output_archive.h"

void BlockOutputArchive::flush() {
    if (used_ > 0) {
        archive_(cereal::binary_data(block_.data(), used_));
        used_ = 0;
    }
}

void BlockOutputArchive::putLargeBytes(const void* data, size_t size) {
    flush();
    if (size > kBlockSize) {
        archive_(cereal::binary_data(data, size));
        return;
    }
    std::memcpy(block_.data(), data, size);
    used_ = size;
}
