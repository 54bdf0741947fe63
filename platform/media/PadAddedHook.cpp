/*
 * Installs a GLib emission hook for "pad-added" and lets that hook recognise the emitting element
 * by its exact type name.
 */
#include "platform/media/PadAddedHook.h"

#include <gst/gst.h>

#include <cstring>

namespace platform {

void AddPadAddedHook(GSignalEmissionHook hook) {
    gst_init(nullptr, nullptr);
    // The element class registers its signals when first referenced.
    gpointer elementClass = g_type_class_ref(GST_TYPE_ELEMENT);
    const guint padAdded = g_signal_lookup("pad-added", GST_TYPE_ELEMENT);
    g_signal_add_emission_hook(padAdded, 0, hook, nullptr, nullptr);
    g_type_class_unref(elementClass);
}

GObject* UriDecoderOf(guint count, const GValue* values) {
    if (count == 0)
        return nullptr;
    // The first value is the emitting instance. The pointer is borrowed from it, so a caller
    // keeping it must take a reference.
    auto* element = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!element || std::strcmp(G_OBJECT_TYPE_NAME(element), "GstURIDecodeBin") != 0)
        return nullptr;
    return element;
}

} // namespace platform
