// BlockOutputArchive: runs a package's serialize functions and gathers the bytes cereal's binary
// archive writes for each value into blocks, which go to that archive whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "package/cereal_config.h"
#include "package/svd_value_serialize.h"
#include "gfx/svg_color.h"
#include "values/svg_length.h"
#include "values/svg_path_args.h"
#include "values/svg_path_command.h"

// cereal's binary archive hands every value to its stream on its own, through a virtual call of
// the stream buffer that costs more than the copy; a record holds some seventy values and a path
// three per command. This archive lays each value out as cereal does and passes the bytes on in
// blocks of a few kilobytes:
// - a number, bool or enumeration as its own bytes (native, little-endian), no padding;
// - a string or list as its 32-bit count, then its items; a list or array of numbers as one run;
// - an optional as its absent flag (1 = no value), then the value;
// - a choice as its int32 alternative index, then the alternative.
// The package tests compare its output with cereal's value by value.
class BlockOutputArchive {
public:
    static constexpr size_t kBlockSize = 4096;
    using Block = std::array<char, kBlockSize>;

    // The block is the caller's and the slow paths below are static functions, so that no
    // function outside sees this object: the compiler then keeps the write position in a
    // register instead of storing and reloading it around every value copied into the block.
    BlockOutputArchive(cereal::BinaryOutputArchive& archive, Block& block) : archive_(archive), block_(block.data()) {}
    BlockOutputArchive(const BlockOutputArchive&) = delete;
    BlockOutputArchive& operator=(const BlockOutputArchive&) = delete;

    template <class... Types>
    void operator()(Types&&... values) {
        (process(values), ...);
    }

    // Hands what is gathered to the archive; call it once the last value is in.
    void flush() { used_ = handOn(archive_, block_, used_); }

private:
    // Hands the `used` bytes of `block` to the archive; returns how much of the block is used
    // then (nothing).
    static size_t handOn(cereal::BinaryOutputArchive& archive, const char* block, size_t used);
    // For `size` bytes of `data` that do not fit in what is left of the block: hands the block
    // on, then the bytes as well when they are more than a block holds, otherwise keeps them at
    // the start of the block; returns how much of the block is used.
    static size_t handOnLarge(
        cereal::BinaryOutputArchive& archive, char* block, size_t used, const void* data, size_t size);

    template <class T>
    void put(const T& value) {
        static_assert(sizeof(T) <= kBlockSize);
        if (used_ + sizeof(T) > kBlockSize) {
            flush();
        }
        std::memcpy(block_ + used_, &value, sizeof(T));
        used_ += sizeof(T);
    }
    void putBytes(const void* data, size_t size) {
        if (size == 0) {
            return;  // an empty string or list, whose data may be null
        }
        if (used_ + size > kBlockSize) {
            used_ = handOnLarge(archive_, block_, used_, data, size);
            return;
        }
        std::memcpy(block_ + used_, data, size);
        used_ += size;
    }
    void putCount(size_t count) { put(static_cast<cereal::size_type>(count)); }

    // Values whose bytes in memory are their stored bytes, copied whole: numbers, and the two
    // records whose serialize functions name their fields in declaration order and that have no
    // padding between them (a colour's four bytes; a length's float, then its 32-bit unit).
    template <class T>
    static constexpr bool kStoredAsInMemory =
        std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, SVGColor> || std::is_same_v<T, SVGLength>;
    static_assert(sizeof(SVGColor) == 4 * sizeof(uint8_t) && offsetof(SVGColor, alpha) == 3);
    static_assert(sizeof(SVGLength) == sizeof(float) + sizeof(uint32_t) && offsetof(SVGLength, unit) == 4);

    template <class T, class = void>
    struct HasMemberSerialize : std::false_type {};
    template <class T>
    struct HasMemberSerialize<T,
                              std::void_t<decltype(std::declval<T&>().serialize(std::declval<BlockOutputArchive&>()))>>
        : std::true_type {};

    template <class T>
    void process(T& value) {
        if constexpr (kStoredAsInMemory<T>) {
            put(value);
        } else if constexpr (HasMemberSerialize<T>::value) {
            value.serialize(*this);
        } else {
            serialize(*this, value);
        }
    }

    void process(std::string& text) {
        putCount(text.size());
        putBytes(text.data(), text.size());
    }

    void process(SVGPathArgs& args) { save(*this, args); }

    // A command laid out as its serialize function lays it out (code, 32-bit count, floats) with
    // one test for room instead of three. Arguments kept in the record (at most seven, as for
    // every command the path reader makes) are copied whole, a copy of fixed size, and the write
    // position moves past those that count: the bytes beyond it are written over by the next
    // value or never handed on.
    void process(SVGPathCommand& command) {
        constexpr size_t kMaxInlineArgs = SVGPathArgs::kInlineCapacity;
        constexpr size_t kMaxSize =
            sizeof(command.command) + sizeof(cereal::size_type) + kMaxInlineArgs * sizeof(float);
        const SVGPathArgs& args = command.args;
        if (args.size() > kMaxInlineArgs || used_ + kMaxSize > kBlockSize) {
            serialize(*this, command);
            return;
        }
        const auto count = static_cast<cereal::size_type>(args.size());
        char* out = block_ + used_;
        std::memcpy(out, &command.command, sizeof(command.command));
        out += sizeof(command.command);
        std::memcpy(out, &count, sizeof(count));
        out += sizeof(count);
        std::memcpy(out, args.data(), kMaxInlineArgs * sizeof(float));
        used_ += sizeof(command.command) + sizeof(count) + args.size() * sizeof(float);
    }

    template <class T>
    void process(cereal::SizeTag<T>& tag) {
        put(tag.size);
    }

    template <class T>
    void process(cereal::BinaryData<T>& data) {
        putBytes(data.data, static_cast<size_t>(data.size));
    }

    // The items of a list or array: numbers as one run, anything else item by item.
    template <class T>
    void processItems(T* items, size_t count) {
        if constexpr (kStoredAsInMemory<T>) {
            putBytes(items, count * sizeof(T));
        } else {
            for (size_t i = 0; i < count; ++i) {
                process(items[i]);
            }
        }
    }

    template <class T>
    void process(std::vector<T>& list) {
        putCount(list.size());
        processItems(list.data(), list.size());
    }

    template <class T, size_t N>
    void process(std::array<T, N>& array) {
        processItems(array.data(), N);
    }

    template <class T>
    void process(std::optional<T>& optional) {
        const bool absent = !optional.has_value();
        put(absent);
        if (!absent) {
            process(*optional);
        }
    }

    template <class... Alternatives>
    void process(std::variant<Alternatives...>& choice) {
        put(static_cast<int32_t>(choice.index()));
        std::visit([this](auto& alternative) { process(alternative); }, choice);
    }

    cereal::BinaryOutputArchive& archive_;
    char* const block_;
    size_t used_ = 0;
};
