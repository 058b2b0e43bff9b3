#pragma once

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"

// Appends the name=value pairs of a tag's attribute text: names trimmed, values without their
// double quotes and otherwise as written. Malformed text gives odd pairs, never an error.
void ParseAttributes(const CString& text, CStringArray& attrNames, CStringArray& attrValues);
