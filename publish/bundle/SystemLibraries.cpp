#include "publish/bundle/SystemLibraries.h"

namespace publish {

const std::vector<SystemLibraryRule>& SystemLibraryRules() {
    // A prefix ends where the next character could start another library's
    // name ("libc.so." is not "libcap.so."), so each ends in ".so" or "-".
    static const std::vector<SystemLibraryRule> rules = {
        // The C library and its loader: a copy would not match the kernel
        // interface and loader of the machine; the medium asks for this
        // version or newer instead.
        {"ld-linux", "the dynamic loader belongs to the machine's C library"},
        {"libc.so", "GNU C library: the medium names the oldest version it needs"},
        {"libm.so", "part of the GNU C library"},
        {"libdl.so", "part of the GNU C library"},
        {"libpthread.so", "part of the GNU C library"},
        {"librt.so", "part of the GNU C library"},
        {"libresolv.so", "part of the GNU C library"},
        {"libutil.so", "part of the GNU C library"},
        // The C++ runtime: every Linux that runs a desktop has it (even a
        // minimal Debian for apt); the medium names the newest symbol
        // version it needs, which this build's own library provides.
        {"libstdc++.so", "C++ runtime of every desktop; the required GLIBCXX version is stated"},
        {"libgcc_s.so", "compiler runtime that comes with the C++ runtime"},
        // The display: X11 client libraries talk to the machine's server in
        // its own protocol version; GL and EGL are the machine's drivers.
        {"libX", "X11 client libraries belong to the machine's display"},
        {"libxcb", "X11 client libraries belong to the machine's display"},
        {"libxkbcommon", "keyboard maps of the machine's display"},
        {"libGL", "OpenGL is the machine's graphics driver"},
        {"libEGL.so", "EGL is the machine's graphics driver"},
        {"libdrm.so", "graphics driver interface of the machine's kernel"},
        {"libgbm.so", "graphics driver interface of the machine's kernel"},
        // Sound goes to the machine's server through its own client library.
        {"libpulse", "the client side of the machine's sound server"},
        {"libpipewire", "the client side of the machine's sound server"},
        {"libasound.so",
         "the machine's sound drivers (ALSA), which every desktop's sound goes through"},
        // Fonts as the machine configures them.
        {"libfontconfig.so", "the machine's font configuration"},
        {"libfreetype.so", "the machine's font rasteriser, used by its font configuration"},
        // The session bus and the services behind it.
        {"libdbus-1.so", "the machine's session bus"},
        {"libsystemd.so", "part of every Debian-like base system (the bus client uses it)"},
    };
    return rules;
}

const SystemLibraryRule* SystemRuleFor(std::string_view soname) {
    for (const SystemLibraryRule& rule : SystemLibraryRules()) {
        if (soname.substr(0, rule.prefix.size()) == rule.prefix)
            return &rule;
    }
    return nullptr;
}

} // namespace publish
