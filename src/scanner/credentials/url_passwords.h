#pragma once

#include <string_view>
#include <vector>

#include "scanner/text_span.h"

/// Appends the password of each URL in `text` that has one ("scheme://user:password@host",
/// the user may be empty), in order. Linear in the length of the text.
void appendUrlPasswords(std::string_view text, std::vector<TextSpan>& found);
