#pragma once

#include <string_view>
#include <vector>

#include "text/text_span.h"

namespace credentials {

/// Appends, in order, the credentials in each URL of `text`: the password
/// ("scheme://user:password@host", the user may be empty), a token in place of the user, the key
/// of a stream ("rtmp://host/live/key") and what follows "/hooks/" when it is random. Linear in
/// the length of the text.
void appendUrlCredentials(std::string_view text, std::vector<TextSpan>& found);

/// Appends the password of a text that is as a whole "user:password@host", without a scheme.
void appendUserInfo(std::string_view text, std::vector<TextSpan>& found);

}  // namespace credentials
