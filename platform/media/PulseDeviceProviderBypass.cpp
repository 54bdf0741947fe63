#include "platform/media/PulseDeviceProviderBypass.h"

#include <gst/gst.h>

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

} // namespace

void PulseDeviceProviderBypass::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        Hide("pulsedeviceprovider");
        // The PulseAudio provider hides the ALSA one on machines where the
        // sound server runs on ALSA cards; without it the backend would find
        // the cards themselves and could play past the sound server.
        Hide("alsadeviceprovider");
    });
}

} // namespace platform
