/*
 * Joins the entry tables and their headings into one fixed array, whose index is the category
 * number that LineFor() takes.
 */
#include "Catalogue.h"

#include "Tables.h"

#include <array>

namespace catalogue {

namespace {

// The spans only point at the tables, so nothing is copied. Reordering the rows changes what each
// category number means.
constexpr std::array<Category, 3> AllCategories{{
    {"ACTOR", ActorEntries},
    {"CAR", CarEntries},
    {"РАЗНОЕ", MiscEntries},
}};

} // namespace

std::span<const Category> Categories()
{
    return AllCategories;
}

std::optional<std::string_view> LineFor(std::size_t category, int position)
{
    if (category >= AllCategories.size() || position < 0)
        return std::nullopt;
    const auto entries = AllCategories[category].Entries;
    if (static_cast<std::size_t>(position) >= entries.size())
        return std::nullopt;
    return entries[static_cast<std::size_t>(position)].Line;
}

std::string_view OpcodeOf(std::string_view line)
{
    const std::size_t colon = line.find(':');
    // A colon at 4 passes, as in "00A1:"; one at 0 or 5 does not.
    if (colon == std::string_view::npos || colon == 0 || colon > 4)
        return {};
    // This is a view into the caller's line and lasts no longer than that text.
    const std::string_view opcode = line.substr(0, colon);
    const bool hex = opcode.find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
    return hex ? opcode : std::string_view();
}

} // namespace catalogue
