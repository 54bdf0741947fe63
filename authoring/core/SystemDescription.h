#pragma once
// The operating-system line of the About box: the distribution's name and the
// kernel release.

#include <string>
#include <string_view>

namespace authoring {

/// PRETTY_NAME of an os-release text (quotes removed); empty when it has none.
std::string PrettyNameOf(std::string_view osRelease);
/// "<distribution> - <kernel release>", leaving out what cannot be found.
std::string DescribeSystem(const std::string& osReleasePath = "/etc/os-release");

} // namespace authoring
