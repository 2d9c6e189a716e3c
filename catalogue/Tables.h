/*
 * Declares the constant entry tables, whose definitions must have exactly these sizes.
 */
#pragma once

#include "Catalogue.h"

#include <array>

namespace catalogue {

extern const std::array<CatalogueEntry, 64> ActorEntries;
extern const std::array<CatalogueEntry, 61> CarEntries;
extern const std::array<CatalogueEntry, 48> MiscEntries;

} // namespace catalogue
