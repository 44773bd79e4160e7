// The add-on tool categories of the active design and the category filter of the add-on tool list.
#pragma once

#include <string>

// The category the add-on tool list shows ("View All" shows every tool).
extern std::string ToolpodCategoryFilter;

// Builds the active design's add-on category list from the add-on descriptors.
void ReadToolpodCategories();
// Frees the active design's embedded add-on data and its add-on category list and clears both
// fields; nothing without an active design.
void FreeToolpodCategoryList();
