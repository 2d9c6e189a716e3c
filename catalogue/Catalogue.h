#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// The built-in command catalogue: constant UTF-8 data, compiled in.
namespace catalogue {

struct CatalogueEntry {
    std::string_view Description;
    std::string_view Line;
};

// One entry of the catalogue: its list's index in screen order and its row in that list.
struct EntryId {
    std::size_t List = 0;
    std::size_t Row = 0;

    friend bool operator==(const EntryId &, const EntryId &) = default;
};

struct Category {
    std::string_view Heading;
    std::span<const CatalogueEntry> Entries;
};

// ACTOR, CAR and MISC, in the order the window shows them.
std::span<const Category> Categories();

// The script line of one entry; nothing for an unknown category or a position
// outside the category (-1 is how a list reports "no selection").
std::optional<std::string_view> LineFor(std::size_t category, int position);

// The opcode a script line begins with, as the line writes it: the one to four hex digits
// before its colon ("00A1" of "00A1: put actor ..."); empty where it begins with none.
std::string_view OpcodeOf(std::string_view line);

} // namespace catalogue
