// The add-on tool categories of the active design and the category the add-on tool list shows.
#pragma once

#include <cstdint>
#include <string>

// The category the add-on tool list shows, at most 249 characters; "View All" (localised) shows
// every supported tool. A new design window makes it "View All"; the category menu changes it.
extern std::string ToolpodCategoryFilter;
inline constexpr size_t kToolpodCategoryLimit = 249;

// Builds a new design's category list and registered tools from every descriptor file, whatever
// its versions or validity: one empty data block per file (RegisterToolpodBlock) and each file's
// category once (AddToolpodCategory), then "View All" last. Nothing without a program folder or
// an active design, or when the design already holds data blocks.
void ReadToolpodCategories();
// Appends an empty data block under the descriptor's ID (default 0) to the active design, without
// looking for one with that ID. Returns the ID; 0 without an active design or path.
int32_t RegisterToolpodBlock(const std::string& descriptorPath);
// Appends the descriptor's category (Menu, default "General") when the list does not hold it yet;
// the first entry of an empty list also becomes the current category.
void AddToolpodCategory(const std::string& descriptorPath);
// Appends the name to the active design's category list unless it is there; false when it was.
bool AppendToolpodCategory(const std::string& name);
// Frees the active design's embedded add-on data and its add-on category list and clears both
// fields; nothing without an active design.
void FreeToolpodCategoryList();
