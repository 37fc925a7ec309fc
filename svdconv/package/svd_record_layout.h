// Record layouts: each element class lists once which slot of its package record holds which of
// its members; the dump walks that list to fill a record, the rebuild walks it to restore them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "values/svg_matrix.h"

// How a dump hands texts and command lists to a record: copied, or moved out of an element that
// is dumped for the last time (the driver's road, for speed).
enum class SlotHandOver : uint8_t { Copy, Move };

template <typename T>
void handOverToSlot(T& held, T& slot, SlotHandOver how) {
    if (how == SlotHandOver::Move) {
        slot = std::move(held);
    } else {
        slot = held;
    }
}

// How a rebuild takes a command list (or a name) from its record: copied (the package stays whole),
// or moved out of it.
enum class SlotTake : uint8_t { Copy, Move };

// The parts of a record that slots sit in; recordPart<Part>(record) is that part of an SVDElement
// or an ASVDElement, whichever has it.
enum class RecordPart : uint8_t { Lengths, Values, Enums, Ints, Name, Commands };

template <RecordPart Part, class Record>
auto& recordPart(Record& record) {
    if constexpr (Part == RecordPart::Lengths) {
        return record.lengths;
    } else if constexpr (Part == RecordPart::Values) {
        return record.values;
    } else if constexpr (Part == RecordPart::Enums) {
        return record.enums;
    } else if constexpr (Part == RecordPart::Ints) {
        return record.ints;
    } else if constexpr (Part == RecordPart::Name) {
        return record.name;
    } else {
        return record.commands;
    }
}

// A member in slot `index` of an array: copied when the types agree, else cast (enumerations and
// marks are stored as bytes; a non-zero byte reads back as true).
template <RecordPart Part, class Element, class T>
struct ArraySlot {
    size_t index;
    T Element::*member;

    template <class Record>
    void store(Element& element, Record& record, SlotHandOver) const {
        auto& slot = recordPart<Part>(record)[index];
        slot = static_cast<std::remove_reference_t<decltype(slot)>>(element.*member);
    }
    template <class Record>
    void load(Element& element, Record& record) const {
        element.*member = static_cast<T>(recordPart<Part>(record)[index]);
    }
};

template <class Element, class T>
constexpr ArraySlot<RecordPart::Lengths, Element, T> inLengths(size_t index, T Element::*member) {
    return {index, member};
}
template <class Element, class T>
constexpr ArraySlot<RecordPart::Values, Element, T> inValues(size_t index, T Element::*member) {
    return {index, member};
}
template <class Element, class T>
constexpr ArraySlot<RecordPart::Enums, Element, T> inEnums(size_t index, T Element::*member) {
    return {index, member};
}
template <class Element, class T>
constexpr ArraySlot<RecordPart::Ints, Element, T> inInts(size_t index, T Element::*member) {
    return {index, member};
}

// An optional enumeration in `enums` at `index`, stored as `absent` when it holds none; a rebuilt
// element always holds one.
template <class Element, class T>
struct OptionalEnumSlot {
    size_t index;
    std::optional<T> Element::*member;
    T absent;

    template <class Record>
    void store(Element& element, Record& record, SlotHandOver) const {
        record.enums[index] = static_cast<uint8_t>((element.*member).value_or(absent));
    }
    template <class Record>
    void load(Element& element, Record& record) const {
        element.*member = static_cast<T>(record.enums[index]);
    }
};

template <class Element, class T>
constexpr OptionalEnumSlot<Element, T> inEnumsOr(size_t index, std::optional<T> Element::*member, T absent) {
    return {index, member, absent};
}

// A byte in `enums` at `index` that no member holds as is: `get` makes it, `set` applies it.
template <class Element>
struct ConvertedEnumSlot {
    size_t index;
    uint8_t (*get)(const Element&);
    void (*set)(Element&, uint8_t);

    template <class Record>
    void store(Element& element, Record& record, SlotHandOver) const {
        record.enums[index] = get(element);
    }
    template <class Record>
    void load(Element& element, Record& record) const {
        set(element, record.enums[index]);
    }
};

template <class Element>
constexpr ConvertedEnumSlot<Element> inEnumsBy(size_t index,
                                               uint8_t (*get)(const Element&),
                                               void (*set)(Element&, uint8_t)) {
    return {index, get, set};
}

// The name or the command list of a record: handed over as the dump says, and copied or taken
// back as `take` says.
template <RecordPart Part, class Element, class T>
struct WholeSlot {
    T Element::*member;
    SlotTake take;

    template <class Record>
    void store(Element& element, Record& record, SlotHandOver how) const {
        handOverToSlot(element.*member, recordPart<Part>(record), how);
    }
    template <class Record>
    void load(Element& element, Record& record) const {
        T& slot = recordPart<Part>(record);
        if (take == SlotTake::Move) {
            element.*member = std::move(slot);
            slot.clear();
        } else {
            element.*member = slot;
        }
    }
};

template <class Element, class T>
constexpr WholeSlot<RecordPart::Name, Element, T> inName(T Element::*member) {
    return {member, SlotTake::Copy};
}
template <class Element, class T>
constexpr WholeSlot<RecordPart::Commands, Element, T> inCommands(T Element::*member, SlotTake take) {
    return {member, take};
}

// A matrix in `values` 0 to 5 with `flag` 1; no matrix leaves both alone, and a record with
// `flag` 0 gives none.
template <class Element>
struct MatrixSlot {
    std::shared_ptr<SVGMatrix> Element::*member;

    template <class Record>
    void store(Element& element, Record& record, SlotHandOver) const {
        if (const SVGMatrix* m = (element.*member).get()) {
            record.values[0] = m->a;
            record.values[1] = m->b;
            record.values[2] = m->c;
            record.values[3] = m->d;
            record.values[4] = m->e;
            record.values[5] = m->f;
            record.flag = true;
        }
    }
    template <class Record>
    void load(Element& element, Record& record) const {
        const auto& v = record.values;
        element.*member = record.flag ? std::make_shared<SVGMatrix>(v[0], v[1], v[2], v[3], v[4], v[5]) : nullptr;
    }
};

template <class Element>
constexpr MatrixSlot<Element> inMatrix(std::shared_ptr<SVGMatrix> Element::*member) {
    return {member};
}

// A four-number view box in `values` 0 to 3 with `flag` 1; a list of another length is not
// stored. A record with `flag` 1 appends its four numbers to the list.
template <class Element>
struct ViewBoxSlot {
    std::vector<float> Element::*member;

    template <class Record>
    void store(Element& element, Record& record, SlotHandOver) const {
        const std::vector<float>& box = element.*member;
        if (box.size() == 4) {
            for (size_t i = 0; i < 4; ++i) {
                record.values[i] = box[i];
            }
            record.flag = true;
        }
    }
    template <class Record>
    void load(Element& element, Record& record) const {
        if (record.flag) {
            (element.*member).insert((element.*member).end(), record.values.begin(), record.values.begin() + 4);
        }
    }
};

template <class Element>
constexpr ViewBoxSlot<Element> inViewBox(std::vector<float> Element::*member) {
    return {member};
}

// One float member per row of `rows` (an attribute table whose rows name a `member`), in
// `values` from `first` on, in row order.
template <class Row, size_t N>
struct ValueRowsSlot {
    size_t first;
    const Row (*rows)[N];

    template <class Element, class Record>
    void store(Element& element, Record& record, SlotHandOver) const {
        static_assert(N <= std::tuple_size<std::remove_reference_t<decltype(record.values)>>::value,
                      "the record holds every row");
        for (size_t i = 0; i < N; ++i) {
            record.values[first + i] = element.*(*rows)[i].member;
        }
    }
    template <class Element, class Record>
    void load(Element& element, Record& record) const {
        for (size_t i = 0; i < N; ++i) {
            element.*(*rows)[i].member = record.values[first + i];
        }
    }
};

template <class Row, size_t N>
constexpr ValueRowsSlot<Row, N> inValuesByRows(size_t first, const Row (&rows)[N]) {
    return {first, &rows};
}

// A class's layout: a tuple of the slots above, made with std::make_tuple. The dump fills the
// record from the element, the rebuild restores the element from the record, slot by slot in
// layout order.
template <class Layout, class Element, class Record>
void storeRecord(const Layout& layout, Element& element, Record& record, SlotHandOver how) {
    std::apply([&](const auto&... slot) { (slot.store(element, record, how), ...); }, layout);
}

template <class Layout, class Element, class Record>
void loadRecord(const Layout& layout, Element& element, Record& record) {
    std::apply([&](const auto&... slot) { (slot.load(element, record), ...); }, layout);
}
