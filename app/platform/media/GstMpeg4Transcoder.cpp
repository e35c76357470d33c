/*
 * Converts a media file to MP4 by running a GStreamer pipeline to its end on the calling thread.
 * The fixed part is a file source into a decoder and an encoding bin into a file sink; the two
 * halves are joined while running, as the decoder announces its streams. The transcoder tries one
 * sound format after another, with a new profile and pipeline for each, until a run succeeds.
 * Problems met while joining streams are noted in a shared Run and turn the result into a failure.
 */
#include "app/platform/media/GstMpeg4Transcoder.h"

// GLib's headers name struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gst/gst.h>
#include <gst/pbutils/encoding-profile.h>
#pragma pop_macro("signals")

#include <QFile>
#include <QtGlobal>

#include <atomic>
#include <initializer_list>
#include <vector>

namespace kuldar {

namespace {

// H.264 video. (The MPEG-4 Part 2 encoder of Debian 12's libav plugins stamps its frames with no
// time, which makes files that will not play: it is not offered.) Sound in AAC, else MP3.
constexpr const char* videoFormat = "video/x-h264";
// In order of preference: transcode() tries them from first to last.
constexpr const char* audioFormats[] = {"audio/mpeg,mpegversion=4", "audio/mpeg,mpegversion=1,layer=3"};
constexpr const char* mp4Container = "video/quicktime,variant=iso";

// Starts GStreamer on the first call and keeps the answer for the life of the process, so a failed
// start is not tried again. Initialisation of the static is thread-safe, so conversions may begin
// on several threads.
bool gstreamerReady() {
    static const bool ready = [] {
        GError* error = nullptr;
        const bool started = gst_init_check(nullptr, nullptr, &error);
        if (error) {
            qWarning("Videos cannot be converted: GStreamer does not start (%s)", error->message);
            g_error_free(error);
        }
        return started;
    }();
    return ready;
}

// Whether an installed encoder that the encoding bin would take (marginal rank or better) makes
// the format.
bool hasEncoderFor(const char* format) {
    GList* encoders = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_ENCODER, GST_RANK_MARGINAL);
    GstCaps* caps = gst_caps_from_string(format);
    // The last argument asks for overlapping caps rather than a full subset, so an encoder that
    // makes the format among others still counts. The filtered list holds its own references, so
    // both lists are freed below.
    GList* making = gst_element_factory_list_filter(encoders, caps, GST_PAD_SRC, FALSE);
    const bool found = making != nullptr;
    gst_plugin_feature_list_free(making);
    gst_plugin_feature_list_free(encoders);
    gst_caps_unref(caps);
    return found;
}

// Keeps the order of `formats`, which is what carries the preference to the caller.
std::vector<const char*> installed(std::initializer_list<const char*> formats) {
    std::vector<const char*> found;
    for (const char* format : formats)
        if (hasEncoderFor(format)) found.push_back(format);
    return found;
}

// An MP4 file of one video format and, when given, one sound format; either stream may be absent
// from the input.
GstEncodingProfile* profileFor(const char* video, const char* audio) {
    GstCaps* container = gst_caps_from_string(mp4Container);
    GstEncodingContainerProfile* profile = gst_encoding_container_profile_new("mp4", nullptr, container, nullptr);
    gst_caps_unref(container);
    GstCaps* videoCaps = gst_caps_from_string(video);
    // The container takes ownership of the stream profile, so only the caps are released here. The
    // final 0 is the presence: the stream may occur any number of times, including none.
    gst_encoding_container_profile_add_profile(
        profile, GST_ENCODING_PROFILE(gst_encoding_video_profile_new(videoCaps, nullptr, nullptr, 0)));
    gst_caps_unref(videoCaps);
    if (audio) {
        GstCaps* audioCaps = gst_caps_from_string(audio);
        gst_encoding_container_profile_add_profile(
            profile, GST_ENCODING_PROFILE(gst_encoding_audio_profile_new(audioCaps, nullptr, nullptr, 0)));
        gst_caps_unref(audioCaps);
    }
    return GST_ENCODING_PROFILE(profile);
}

// State shared between runOnce and the pad handler. It owns neither element, and it must outlive
// the running pipeline. The flag is atomic because the handler sets it on a streaming thread while
// runOnce reads it on its own.
struct Run {
    GstElement* pipeline;
    GstElement* encoder;
    std::atomic<bool> failed{false};
};

// Adds the elements to the pipeline, links `pad` through them into `target` and starts them,
// downstream first.
bool linkThrough(Run& run, GstPad* pad, std::initializer_list<const char*> names, GstPad* target) {
    std::vector<GstElement*> chain;
    for (const char* name : names) {
        GstElement* element = gst_element_factory_make(name, nullptr);
        if (!element) return false;
        // The bin takes ownership as soon as the element is added, so the early returns leave
        // nothing to free: the pipeline releases it.
        gst_bin_add(GST_BIN(run.pipeline), element);
        if (!chain.empty() && !gst_element_link(chain.back(), element)) return false;
        chain.push_back(element);
    }
    GstPad* first = gst_element_get_static_pad(chain.front(), "sink");
    GstPad* last = gst_element_get_static_pad(chain.back(), "src");
    // The far end is joined to the target before decoded data is let in at the near end. With a
    // null target neither link is tried and the result is false.
    const bool linked = target && gst_pad_link(last, target) == GST_PAD_LINK_OK && gst_pad_link(pad, first) == GST_PAD_LINK_OK;
    gst_object_unref(first);
    gst_object_unref(last);
    // Elements added to a running pipeline do not follow its state on their own. Going from last
    // to first makes the receivers ready before the queue starts pushing data into them.
    for (auto element = chain.rbegin(); element != chain.rend(); ++element) gst_element_sync_state_with_parent(*element);
    return linked;
}

// Gives an unwanted stream a sink that swallows its data, so that the stream is consumed without
// reaching the output file.
bool drop(Run& run, GstPad* pad) {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink) return false;
    gst_bin_add(GST_BIN(run.pipeline), sink);
    GstPad* input = gst_element_get_static_pad(sink, "sink");
    const bool linked = gst_pad_link(pad, input) == GST_PAD_LINK_OK;
    gst_object_unref(input);
    gst_element_sync_state_with_parent(sink);
    return linked;
}

// Each decoded stream: video and sound into the encoding bin (a kind it cannot take fails the
// run), anything else (subtitles) dropped.
void onPadAdded(GstElement*, GstPad* pad, gpointer data) {
    Run& run = *static_cast<Run*>(data);
    // The pad may not have settled its caps yet; then the caps it could produce are asked for
    // instead. Either call returns a reference that is released below.
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps) caps = gst_pad_query_caps(pad, nullptr);
    // Caps that are empty or allow anything have size 0 and give an empty kind, which ends in
    // drop(). The QByteArray copies the name, which would otherwise go with the caps.
    const QByteArray kind = gst_caps_get_size(caps) > 0 ? gst_structure_get_name(gst_caps_get_structure(caps, 0)) : "";
    gst_caps_unref(caps);
    bool linked = false;
    if (kind.startsWith("video/") || kind.startsWith("audio/")) {
        const bool video = kind.startsWith("video/");
        // The encoding bin gives a pad only for a stream its profile describes. With a profile
        // that has no sound, an audio stream gets null here, linkThrough returns false and the run
        // fails.
        GstPad* target = gst_element_request_pad_simple(run.encoder, video ? "video_%u" : "audio_%u");
        // The queue gives the stream a thread of its own, and the converters turn the decoded data
        // into a raw format the encoder accepts.
        linked = video ? linkThrough(run, pad, {"queue", "videoconvert"}, target)
                       : linkThrough(run, pad, {"queue", "audioconvert", "audioresample"}, target);
        if (target) gst_object_unref(target);
    } else {
        linked = drop(run, pad);
    }
    // The flag is only set, never cleared, so one stream that cannot be joined spoils the run even
    // if the others reach the end.
    if (!linked) run.failed = true;
}

// Builds, runs and tears down one pipeline, and returns true only if it reached the end of the
// stream with no failed link.
bool runOnce(const QString& input, const QString& output, GstEncodingProfile* profile) {
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make("filesrc", nullptr);
    GstElement* decoder = gst_element_factory_make("decodebin", nullptr);
    GstElement* encoder = gst_element_factory_make("encodebin", nullptr);
    GstElement* sink = gst_element_factory_make("filesink", nullptr);
    // Whatever could be made goes into the pipeline even if another element is missing, so that
    // releasing the pipeline frees it too.
    for (GstElement* element : {source, decoder, encoder, sink}) {
        if (element) gst_bin_add(GST_BIN(pipeline), element);
    }
    Run run{pipeline, encoder};
    bool written = false;
    // The decoder and the encoder are not linked here: the decoder has no output pads until it has
    // looked at the data, and onPadAdded joins them then.
    if (source && decoder && encoder && sink && gst_element_link(source, decoder) && gst_element_link(encoder, sink)) {
        g_object_set(source, "location", QFile::encodeName(input).constData(), nullptr);
        g_object_set(sink, "location", QFile::encodeName(output).constData(), nullptr);
        // The profile must be set before the pipeline starts, because the pads that onPadAdded
        // requests depend on it.
        g_object_set(encoder, "profile", profile, nullptr);
        g_signal_connect(decoder, "pad-added", G_CALLBACK(onPadAdded), &run);
        if (gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
            GstBus* bus = gst_element_get_bus(pipeline);
            // Waits for the end or an error, whichever comes first, for at most 600 seconds. A
            // timeout gives a null message, which counts as not written.
            GstMessage* end = gst_bus_timed_pop_filtered(bus, GstClockTime(GstMpeg4Transcoder::timeLimitSeconds) * GST_SECOND,
                                                         GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
            written = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS && !run.failed;
            if (end) gst_message_unref(end);
            gst_object_unref(bus);
        }
    }
    // Stops the streaming threads before `run` goes out of scope, so no pad handler can touch it
    // afterwards. A pipeline must also be in the NULL state before its last reference is dropped.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return written;
}

}  // namespace

bool GstMpeg4Transcoder::transcode(const QString& input, const QString& output) {
    if (!gstreamerReady() || !hasEncoderFor(videoFormat)) return false;
    std::vector<const char*> sounds = installed({audioFormats[0], audioFormats[1]});
    if (sounds.empty()) sounds.push_back(nullptr);  // a video without sound can still be made
    // With both encoders installed, AAC is tried and MP3 follows only if that run fails. Each run
    // starts over on the same output path and has a time limit of its own.
    for (const char* audio : sounds) {
        GstEncodingProfile* profile = profileFor(videoFormat, audio);
        const bool written = runOnce(input, output, profile);
        gst_encoding_profile_unref(profile);
        if (written) return true;
    }
    return false;
}

}  // namespace kuldar
