#include "Catalogue.h"

#include "Tables.h"

#include <array>

namespace catalogue {

namespace {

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

} // namespace catalogue
