// BinaryInputArchive: reads a package file back through the same serialize functions that
// cereal's binary writer uses, tolerating files that end early and refusing damaged counts.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "values/svg_path_args.h"

struct SVGPathCommand;

// Rules of a read:
// - a value of k bytes is copied only when k bytes remain, otherwise the target keeps what it
//   holds; an enumeration whose byte is missing becomes 0, and so does a missing count;
// - a list or string is resized to its count before its items are read, but a count that the
//   remaining bytes cannot hold (at the smallest stored size of an item) is refused;
// - an optional whose flag byte is missing keeps what it holds;
// - a choice whose index is missing holds a fresh first alternative.
// Errors are thrown as cereal::Exception.
class BinaryInputArchive {
public:
    // Reads the whole file at `path` into memory.
    explicit BinaryInputArchive(const std::string& path);
    // Reads `size` bytes at `data`, which must stay in place while the archive reads.
    BinaryInputArchive(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <class... Types>
    void operator()(Types&... values) {
        (process(values), ...);
    }

private:
    size_t remaining() const { return size_ - position_; }
    // Copies `size` bytes into `target` when they are all there; false otherwise. Inline: a
    // record is some sixty small values, and with the size known where it is called the copy
    // becomes a single load instead of a call into memcpy.
    bool readBinary(void* target, size_t size) {
        if (size > remaining()) {
            return false;
        }
        if (size > 0) {
            memcpy(target, data_ + position_, size);
            position_ += size;
        }
        return true;
    }
    // A list count or string length, 0 when missing; throws when `count` items of at least
    // `itemSize` bytes each cannot fit in what remains.
    uint32_t readCount(size_t itemSize) {
        uint32_t count = 0;
        readBinary(&count, sizeof(count));
        if (count > remaining() / itemSize) {
            fail("Failed to read file");
        }
        return count;
    }
    int32_t readIndex() {
        int32_t index = 0;
        readBinary(&index, sizeof(index));
        return index;
    }
    [[noreturn]] static void fail(const char* message);

    // Smallest stored size of a list item.
    template <class T>
    static constexpr size_t minStoredSize() {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            return sizeof(T);
        } else if constexpr (std::is_same_v<T, SVGPathCommand>) {
            return 5;  // code byte and an empty argument list
        } else {
            return T::kMinStoredSize;
        }
    }

    template <class T>
    void process(T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            uint8_t byte = 0;
            if (readBinary(&byte, 1)) {
                value = byte != 0;
            }
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> stored{};
            readBinary(&stored, sizeof(stored));
            value = static_cast<T>(stored);
        } else if constexpr (std::is_arithmetic_v<T>) {
            readBinary(&value, sizeof(value));
        } else {
            processRecord(value);
        }
    }

    void process(std::string& text) {
        uint32_t length = readCount(1);
        text.assign(length, '\0');
        readBinary(text.data(), length);
    }

    // Stored as a list of floats.
    void process(SVGPathArgs& args) {
        uint32_t count = readCount(sizeof(float));
        args.resize(0);
        args.resize(count);
        readBinary(args.data(), count * sizeof(float));
    }

    template <class T>
    void process(std::vector<T>& list) {
        uint32_t count = readCount(minStoredSize<T>());
        list.clear();
        list.resize(count);
        if constexpr (std::is_arithmetic_v<T>) {
            readBinary(list.data(), count * sizeof(T));
        } else {
            for (T& item : list) {
                process(item);
            }
        }
    }

    template <class T, size_t N>
    void process(std::array<T, N>& array) {
        if constexpr (std::is_arithmetic_v<T>) {
            readBinary(array.data(), sizeof(array));
        } else {
            for (T& item : array) {
                process(item);
            }
        }
    }

    template <class T>
    void process(std::optional<T>& optional) {
        uint8_t absent = 0;
        if (!readBinary(&absent, 1)) {
            return;
        }
        if (absent != 0) {
            optional.reset();
        } else {
            optional.emplace();
            process(*optional);
        }
    }

    template <class... Alternatives>
    void process(std::variant<Alternatives...>& choice) {
        int32_t index = readIndex();
        if (index >= static_cast<int32_t>(sizeof...(Alternatives))) {
            fail("Invalid 'index' selector when deserializing std::variant");
        }
        if (index < 0) {
            fail("Error traversing variant during load");
        }
        emplaceAlternative(choice, static_cast<size_t>(index), std::index_sequence_for<Alternatives...>{});
        std::visit([this](auto& alternative) { process(alternative); }, choice);
    }

    template <class Variant, size_t... Indexes>
    static void emplaceAlternative(Variant& choice, size_t index, std::index_sequence<Indexes...>) {
        ((index == Indexes ? (void)choice.template emplace<Indexes>() : (void)0), ...);
    }

    // Records name their fields through a serialize member or a free serialize function.
    template <class T>
    auto processRecord(T& record) -> decltype(record.serialize(*this), void()) {
        record.serialize(*this);
    }
    template <class T, class... Unused>
    void processRecord(T& record, Unused...) {
        serialize(*this, record);
    }

    std::unique_ptr<uint8_t[]> file_;  // the file's bytes, when the archive read a file
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t position_ = 0;
};
