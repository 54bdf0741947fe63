#include "platform/media/GstRegistryEdits.h"

#include <gst/gst.h>

#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Monitors take providers of a rank above none only.
void Hide(const char* provider) {
    GstDeviceProviderFactory* factory = gst_device_provider_factory_find(provider);
    if (factory == nullptr)
        return; // its plugin is not installed
    gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
    gst_object_unref(factory);
}

// Whether one of the "/"-separated words of an element's class is `word`.
bool HasClassWord(const char* klass, const char* word) {
    if (klass == nullptr)
        return false;
    const std::size_t length = std::strlen(word);
    for (const char* at = klass; *at != '\0';) {
        const char* end = std::strchr(at, '/');
        const std::size_t size = end ? static_cast<std::size_t>(end - at) : std::strlen(at);
        if (size == length && std::strncmp(at, word, length) == 0)
            return true;
        if (end == nullptr)
            break;
        at = end + 1;
    }
    return false;
}

// Local files, and the suite's own buffers handed in and out of pipelines.
bool LocalProtocol(const char* protocol) {
    for (const char* local : {"file", "appsrc", "appsink"}) {
        if (g_ascii_strcasecmp(protocol, local) == 0)
            return true;
    }
    return false;
}

void TakeOut(GstRegistry* registry, GstPluginFeature* feature) {
    if (GST_IS_ELEMENT_FACTORY(feature) && GstRegistryEdits::Refused(GST_ELEMENT_FACTORY(feature)))
        gst_registry_remove_feature(registry, feature);
}

// A plugin loaded after the edit registers its elements anew.
void OnFeatureAdded(GstRegistry* registry, GstPluginFeature* feature, gpointer) {
    TakeOut(registry, feature);
}

void TakeOutRefused() {
    GstRegistry* registry = gst_registry_get();
    g_signal_connect(registry, "feature-added", G_CALLBACK(OnFeatureAdded), nullptr);
    GList* factories = gst_registry_get_feature_list(registry, GST_TYPE_ELEMENT_FACTORY);
    for (GList* item = factories; item != nullptr; item = item->next)
        TakeOut(registry, GST_PLUGIN_FEATURE(item->data));
    gst_plugin_feature_list_free(factories);
}

} // namespace

bool GstRegistryEdits::Refused(GstElementFactory* factory) {
    const char* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
    if (HasClassWord(klass, "Network") || HasClassWord(klass, "Adaptive"))
        return true;
    if (gst_element_factory_get_uri_type(factory) == GST_URI_UNKNOWN)
        return false;
    const gchar* const* protocols = gst_element_factory_get_uri_protocols(factory);
    for (; protocols != nullptr && *protocols != nullptr; ++protocols) {
        if (!LocalProtocol(*protocols))
            return true;
    }
    return false;
}

bool GstRegistryEdits::Install(std::string* error) {
    static std::once_flag once;
    static bool started = false;
    static std::string reason;
    std::call_once(once, [] {
        GError* failure = nullptr;
        started = gst_init_check(nullptr, nullptr, &failure) != FALSE;
        if (!started) {
            reason = failure ? failure->message : "GStreamer could not start";
            g_clear_error(&failure);
            return;
        }
        TakeOutRefused();
        Hide("pulsedeviceprovider");
        // The PulseAudio provider hides the ALSA one on machines where the
        // sound server runs on ALSA cards; without it the backend would find
        // the cards themselves and could play past the sound server.
        Hide("alsadeviceprovider");
    });
    if (error != nullptr)
        *error = reason;
    return started;
}

} // namespace platform
