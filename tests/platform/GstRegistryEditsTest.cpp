// GStreamer's registry after the suite's edits: nothing that reaches the
// network can be made, by name, by URI or by a demuxer following a playlist,
// while local files still decode. Each test runs in a process of its own, so
// each first sees the registry as installed and then as edited.
#include "platform/media/GstRegistryEdits.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Asks the registry for a factory of this name and has it build one element. The element is
// dropped at once, without being started, so the answer covers creation alone and not whether the
// element works.
bool Makeable(const char* factory) {
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (element == nullptr)
        return false;
    // A new element comes with a floating reference. Sinking it first turns that into an owned
    // one, so the unref releases the element properly.
    gst_object_unref(gst_object_ref_sink(element));
    return true;
}

// Here the URI's scheme picks the factory, so an element can turn up that no caller named. The
// type separates reading from writing: a scheme may have a source, a sink or both. Nothing is
// opened, since the element is not started.
bool MakeableFromUri(GstURIType type, const char* uri) {
    GstElement* element = gst_element_make_from_uri(type, uri, nullptr, nullptr);
    if (element == nullptr)
        return false;
    gst_object_unref(gst_object_ref_sink(element));
    return true;
}

// A listening socket on the loopback that counts the connections made to it.
class Listener {
public:
    Listener() {
        // Non-blocking, so that accept() returns an error instead of hanging if a client has gone
        // away between poll() and accept().
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is left at zero, so bind() takes a free one. getsockname() then has to run
        // after bind() to learn which, and port_ feeds the URL that goes into the playlist.
        socklen_t size = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 16) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "no listening socket: " << std::strerror(errno);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() {
        for (int client : clients_)
            close(client);
        close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// Connections taken so far, after waiting up to `ms` for the first one.
    int Connections(int ms) {
        pollfd ready{fd_, POLLIN, 0};
        // The wait applies while no connection is held. After the first, the timeout is 0 and the
        // loop just drains what is already queued. The count is a running total over the
        // listener's life, so callers compare totals.
        while (poll(&ready, 1, clients_.empty() ? ms : 0) > 0) {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0)
                break;
            // The socket is kept open and no reply is sent. The connection itself is the evidence;
            // the destructor closes it.
            clients_.push_back(client);
        }
        return static_cast<int>(clients_.size());
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
};

// An HLS playlist naming segments on `url`, behind an ID3 tag, so that it
// would pass for an MP3 by its first bytes.
std::string WritePlaylist(const std::string& url) {
    // A writable array, because mkstemp() puts the chosen name in place of the X's. It also
    // creates the file, which is then reopened by name; the caller removes it.
    char name[] = "/tmp/glimm-playlist-XXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    std::ofstream out(name, std::ios::binary);
    // The length is given because the text holds zero bytes, at which a plain string write would
    // stop. These ten bytes are a complete header of an empty ID3 tag, so the playlist text starts
    // right behind it.
    out.write("ID3\x03\0\0\0\0\0\0", 10);
    out << "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-VERSION:3\n";
    for (int i = 0; i < 2; ++i)
        out << "#EXTINF:10.0,\n" << url << "/segment" << i << ".ts\n";
    out << "#EXT-X-ENDLIST\n";
    return name;
}

// A second of silence as a plain PCM WAVE file.
std::string WriteWave() {
    char name[] = "/tmp/glimm-wave-XXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    // One second at 8000 samples of two bytes each: 16000 bytes.
    const std::uint32_t rate = 8000, bytes = rate * 2;
    std::ofstream out(name, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 for WAVE, 8 + 16 for the format chunk
    // and 8 for the data header make 36, so 16036 here.
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
    return name;
}

// StillRunning covers both a run out of time and a loop left early because the listener had a
// connection.
enum class Outcome { Played, Failed, StillRunning };

// Decodes a file into nothing through uridecodebin, as the readers do, for
// at most `ms`.
Outcome Decode(const std::string& path, Listener* listener, int ms) {
    // The decoder's pads appear once it knows the stream, so the link to fakesink is completed
    // while the pipeline runs.
    GstElement* pipeline = gst_parse_launch("uridecodebin name=d d. ! fakesink", nullptr);
    if (pipeline == nullptr)
        return Outcome::Failed;
    GstElement* decode = gst_bin_get_by_name(GST_BIN(pipeline), "d");
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    g_object_set(decode, "uri", uri, nullptr);
    g_free(uri);
    gst_object_unref(decode);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    Outcome outcome = Outcome::StillRunning;
    // Waiting in slices of 50 ms lets the listener be looked at in between; 10000 ms gives at most
    // 200 slices.
    for (int waited = 0; waited < ms && outcome == Outcome::StillRunning; waited += 50) {
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus, 50 * GST_MSECOND,
            static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
        if (message != nullptr) {
            outcome =
                GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS ? Outcome::Played : Outcome::Failed;
            gst_message_unref(message);
        }
        // A fetch already on its way is enough to tell.
        if (listener != nullptr && listener->Connections(0) > 0)
            break;
    }
    gst_object_unref(bus);
    // An element must be back in the NULL state before its last reference goes, so this comes
    // ahead of the unref.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return outcome;
}

TEST(GstRegistryEdits, NetworkElementsCannotBeMadeByNameOrUri) {
    gst_init(nullptr, nullptr);
    const std::vector<const char*> factories = {
        "souphttpsrc", "curlhttpsrc", "udpsrc",   "tcpclientsrc", "rtspsrc",
        "rtmpsrc",     "srtsrc",      "giosrc",   "hlsdemux",     "hlsdemux2",
        "dashdemux",   "mssdemux",    "sdpdemux", "udpsink"};
    const std::vector<const char*> uris = {"http://127.0.0.1/a.ts", "https://127.0.0.1/a.ts",
                                           "rtsp://127.0.0.1/a",    "udp://127.0.0.1:5000",
                                           "srt://127.0.0.1:5000",  "rtmp://127.0.0.1/a"};
    // What can be made before the edit is recorded first. Otherwise an element that is simply not
    // installed would pass for one taken out.
    std::vector<const char*> present;
    for (const char* factory : factories) {
        if (Makeable(factory))
            present.push_back(factory);
    }
    std::vector<const char*> openable;
    for (const char* uri : uris) {
        if (MakeableFromUri(GST_URI_SRC, uri))
            openable.push_back(uri);
    }
    if (present.empty() || openable.empty())
        GTEST_SKIP() << "no network elements to take out (none installed, or already edited)";

    ASSERT_TRUE(platform::GstRegistryEdits::Install());
    for (const char* factory : present)
        EXPECT_FALSE(Makeable(factory)) << factory;
    for (const char* uri : openable)
        EXPECT_FALSE(MakeableFromUri(GST_URI_SRC, uri)) << uri;
    // The sink direction is a separate lookup, so the source checks above do not cover it.
    EXPECT_FALSE(MakeableFromUri(GST_URI_SINK, "udp://127.0.0.1:5000"));
    // What the suite's own pipelines are made of is still there.
    for (const char* factory : {"filesrc", "filesink", "appsrc", "appsink", "uridecodebin",
                                "decodebin", "playbin", "wavparse", "id3demux"})
        EXPECT_TRUE(Makeable(factory)) << factory;
    // The file need not exist, as the element is made but not started.
    EXPECT_TRUE(MakeableFromUri(GST_URI_SRC, "file:///tmp/a.wav"));
}

// Goes through the whole registry instead of a list of names, so a network element missing from
// the list in the test above is caught too.
TEST(GstRegistryEdits, NoFactoryLeftOfTheNetworkClassOrForOtherUris) {
    ASSERT_TRUE(platform::GstRegistryEdits::Install());
    GList* factories = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_ELEMENT_FACTORY);
    int seen = 0;
    for (GList* item = factories; item != nullptr; item = item->next, ++seen) {
        auto* factory = GST_ELEMENT_FACTORY(item->data);
        const std::string name = GST_OBJECT_NAME(factory);
        const std::string klass =
            gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
        // The class is a path of words such as Source/Network, hence the search for a part of it.
        EXPECT_EQ(klass.find("Network"), std::string::npos) << name << ": " << klass;
        EXPECT_EQ(klass.find("Adaptive"), std::string::npos) << name << ": " << klass;
        if (gst_element_factory_get_uri_type(factory) == GST_URI_UNKNOWN)
            continue;
        // The protocol list ends with a null entry and may itself be null.
        for (const gchar* const* p = gst_element_factory_get_uri_protocols(factory);
             p != nullptr && *p != nullptr; ++p) {
            const std::string protocol = *p;
            EXPECT_TRUE(protocol == "file" || protocol == "appsrc" || protocol == "appsink")
                << name << " opens " << protocol << " URIs";
        }
    }
    gst_plugin_feature_list_free(factories);
    // With an empty registry the loop would check nothing and the test would still pass.
    EXPECT_GT(seen, 0);
}

TEST(GstRegistryEdits, APluginLoadedLaterDoesNotBringItsNetworkElementsBack) {
    gst_init(nullptr, nullptr);
    // The registry knows a plugin's elements from its cache before the module is loaded. The test
    // needs that state, because loading a plugin that is already in would not run its registration
    // again.
    GstPlugin* plugin = gst_registry_find_plugin(gst_registry_get(), "dash");
    if (plugin == nullptr || gst_plugin_is_loaded(plugin)) {
        if (plugin != nullptr)
            gst_object_unref(plugin);
        GTEST_SKIP() << "the DASH plugin is not installed, or already loaded";
    }
    gst_object_unref(plugin);
    // Shows that the element is known before the edit, so that its absence at the end means
    // something.
    GstElementFactory* before = gst_element_factory_find("dashdemux");
    ASSERT_NE(before, nullptr);
    gst_object_unref(before);

    ASSERT_TRUE(platform::GstRegistryEdits::Install());
    // Loading runs the plugin's registration, which adds its elements anew.
    GstPlugin* loaded = gst_plugin_load_by_name("dash");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(gst_plugin_is_loaded(loaded));
    gst_object_unref(loaded);
    EXPECT_EQ(gst_element_factory_find("dashdemux"), nullptr);
    EXPECT_FALSE(Makeable("dashdemux"));
}

TEST(GstRegistryEdits, APlaylistInAFileIsUnplayableAndFetchesNothing) {
    gst_init(nullptr, nullptr);
    Listener listener;
    const std::string playlist = WritePlaylist(listener.Url());
    if (!Makeable("hlsdemux") && !Makeable("hlsdemux2"))
        GTEST_SKIP() << "no HLS demuxer to take out (none installed, or already edited)";
    // As installed, the file is followed to the network.
    Decode(playlist, &listener, 10000);
    // This total is the baseline for the check after the edit. It must be above zero, or a
    // playlist that nobody follows would look like a successful edit.
    const int unedited = listener.Connections(2000);
    EXPECT_GT(unedited, 0) << "the playlist was not followed even before the edit";

    ASSERT_TRUE(platform::GstRegistryEdits::Install());
    EXPECT_EQ(Decode(playlist, &listener, 10000), Outcome::Failed);
    // The total cannot shrink, so an equal number means no connection was added.
    EXPECT_EQ(listener.Connections(500), unedited);

    // A control: the edited registry must still play an ordinary local file to its end, so the
    // playlist's failure is not just decoding being broken altogether.
    const std::string wave = WriteWave();
    EXPECT_EQ(Decode(wave, nullptr, 10000), Outcome::Played);
    std::remove(playlist.c_str());
    std::remove(wave.c_str());
}

} // namespace
