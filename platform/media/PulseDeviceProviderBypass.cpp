#include "platform/media/PulseDeviceProviderBypass.h"

#include <gst/gst.h>

#include <mutex>

namespace platform {

void PulseDeviceProviderBypass::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        GstDeviceProviderFactory* factory = gst_device_provider_factory_find("pulsedeviceprovider");
        if (factory == nullptr)
            return;
        // Monitors take providers of a rank above none only.
        gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
        gst_object_unref(factory);
    });
}

} // namespace platform
