#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Keeps credentials out of everything that is shown. The value of one becomes "•••", the
/// name that it goes by stays:
/// - the value of an option or a variable whose name is one of a credential
///   ("--hf-token •••", "OPENAI_API_KEY=•••"), or of a header or field of such a name;
/// - what follows "Authorization: Bearer" and "Authorization: Basic";
/// - the password of a URL ("https://user:•••@host");
/// - keys and tokens that their shape gives away, wherever they stand (sk-…, ghp_…, eyJ…).
/// Text without a credential comes out as it went in. All of it is linear in its length.
namespace CredentialMask {

/// What stands for a value.
inline constexpr std::string_view kMask = "•••";

/// The arguments with the values masked; none, and nothing allocated, when they hold no
/// credential. A value is one whole argument, or the whole rest of one, blanks included.
std::optional<std::vector<std::string>> maskedArguments(
    std::span<const std::string_view> arguments);

/// A line whose arguments are no longer told apart, with the values masked.
std::string maskedLine(std::string_view line);

/// What of a process's arguments may be shown.
struct Shown {
  /// None when they hold no credential: they may be shown as they are.
  std::optional<std::vector<std::string>> arguments;
  /// What ProcessScanner::redactSecrets makes of the line, to the character, for what its
  /// pattern matches; the values that the pattern leaves in clear are masked.
  std::string commandLine;
};

/// `joined`: the arguments, joined by single blanks.
Shown shown(std::span<const std::string_view> arguments, std::string_view joined);

}  // namespace CredentialMask
