// SVGPathArgs: the float arguments of one path command, a list with the interface of a
// std::vector<float> that it replaces. A command has at most seven, kept in the record itself,
// so that building, copying and freeing path data allocates nothing per command; a longer list
// (only a package written elsewhere can hold one) moves to the heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class SVGPathArgs {
public:
    static constexpr size_t kInlineCapacity = 7;

    SVGPathArgs() = default;
    SVGPathArgs(std::initializer_list<float> values) { assign(values.begin(), values.end()); }
    SVGPathArgs(const std::vector<float>& values) { assign(values.begin(), values.end()); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    float* data() { return spilled_.empty() ? inline_ : spilled_.data(); }
    const float* data() const { return spilled_.empty() ? inline_ : spilled_.data(); }
    float* begin() { return data(); }
    float* end() { return data() + size_; }
    const float* begin() const { return data(); }
    const float* end() const { return data() + size_; }
    float& operator[](size_t i) { return data()[i]; }
    float operator[](size_t i) const { return data()[i]; }
    float back() const { return data()[size_ - 1]; }

    // New arguments are 0.
    void resize(size_t count) {
        if (count > kInlineCapacity) {
            if (spilled_.empty()) {
                spilled_.assign(inline_, inline_ + size_);
            }
            spilled_.resize(count);
        } else {
            if (!spilled_.empty()) {
                std::copy(spilled_.begin(),
                          spilled_.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(size_, count)),
                          inline_);
                spilled_ = std::vector<float>();
            }
            std::fill(inline_ + std::min<size_t>(size_, count), inline_ + count, 0.0f);
        }
        size_ = static_cast<uint32_t>(count);
    }

    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        resize(0);
        resize(static_cast<size_t>(std::distance(first, last)));
        std::copy(first, last, data());
    }
    // The path reader fills every record with a list this way: a short list goes straight into
    // the record. An empty spill list is what says the values are in the record.
    void assign(std::initializer_list<float> values) {
        if (values.size() > kInlineCapacity) {
            assign(values.begin(), values.end());
            return;
        }
        spilled_.clear();
        std::copy(values.begin(), values.end(), inline_);
        size_ = static_cast<uint32_t>(values.size());
    }

    void push_back(float value) {
        resize(size_ + 1);
        data()[size_ - 1] = value;
    }

    bool operator==(const SVGPathArgs& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }
    bool operator!=(const SVGPathArgs& other) const { return !(*this == other); }

private:
    float inline_[kInlineCapacity] = {};
    uint32_t size_ = 0;
    std::vector<float> spilled_;  // all the arguments, when there are more than the record holds
};
