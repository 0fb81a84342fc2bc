// The sound server's stream, through libpulse's asynchronous API on a main
// loop thread of libpulse's own. PipeWire's pipewire-pulse serves it too.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "sound/audiosink.h"
#include "sound/dynlib.h"

namespace tyvarel {
namespace {

constexpr int kFrameBytes = 4;  // two channels of 16 bits
// The server starts a stream once this much is written (10 ms).
constexpr std::uint32_t kStartBytes = kOutputRate / 100 * kFrameBytes;
// Silence written ahead of the sound whenever the stream starts from a
// standstill (its first write, and the first after a drop). PulseAudio
// starts such a stream by rewinding the sink over what it has mixed
// already, and what the sink then plays (its monitor records it) lacks the
// first bytes of the stream, up to one period of the sink: about 10 ms for
// a sink that the key sound's latency sets. 15 ms of silence take that
// loss, so that the sound itself is heard from its first sample. PipeWire's
// pipewire-pulse starts a stream at its next cycle and loses nothing: there
// the silence would only put the sound off.
constexpr std::size_t kLeadInBytes = kOutputRate * 15 / 1000 * kFrameBytes;

struct Pulse {
    decltype(&::pa_threaded_mainloop_new) loopNew;
    decltype(&::pa_threaded_mainloop_get_api) loopApi;
    decltype(&::pa_threaded_mainloop_start) loopStart;
    decltype(&::pa_threaded_mainloop_stop) loopStop;
    decltype(&::pa_threaded_mainloop_free) loopFree;
    decltype(&::pa_threaded_mainloop_lock) lock;
    decltype(&::pa_threaded_mainloop_unlock) unlock;
    decltype(&::pa_threaded_mainloop_wait) wait;
    decltype(&::pa_threaded_mainloop_signal) signal;
    decltype(&::pa_context_new) contextNew;
    decltype(&::pa_context_set_state_callback) contextOnState;
    decltype(&::pa_context_connect) connect;
    decltype(&::pa_context_get_state) contextState;
    decltype(&::pa_context_errno) errorNumber;
    decltype(&::pa_context_get_server_info) serverInfo;
    decltype(&::pa_operation_get_state) operationState;
    decltype(&::pa_context_disconnect) disconnect;
    decltype(&::pa_context_unref) contextUnref;
    decltype(&::pa_stream_new) streamNew;
    decltype(&::pa_stream_set_state_callback) streamOnState;
    decltype(&::pa_stream_connect_playback) connectPlayback;
    decltype(&::pa_stream_get_state) streamState;
    decltype(&::pa_stream_writable_size) writable;
    decltype(&::pa_stream_write) write;
    decltype(&::pa_stream_flush) flush;
    decltype(&::pa_stream_cork) cork;
    decltype(&::pa_operation_unref) operationUnref;
    decltype(&::pa_stream_disconnect) streamDisconnect;
    decltype(&::pa_stream_unref) streamUnref;
    decltype(&::pa_strerror) strerror;
};

const Pulse* OpenPulse(std::string* error) {
    return OpenOnce<Pulse>(
        "libpulse.so.0",
        [](DynamicLibrary& l, Pulse& t) {
            l.resolve("pa_threaded_mainloop_new", t.loopNew);
            l.resolve("pa_threaded_mainloop_get_api", t.loopApi);
            l.resolve("pa_threaded_mainloop_start", t.loopStart);
            l.resolve("pa_threaded_mainloop_stop", t.loopStop);
            l.resolve("pa_threaded_mainloop_free", t.loopFree);
            l.resolve("pa_threaded_mainloop_lock", t.lock);
            l.resolve("pa_threaded_mainloop_unlock", t.unlock);
            l.resolve("pa_threaded_mainloop_wait", t.wait);
            l.resolve("pa_threaded_mainloop_signal", t.signal);
            l.resolve("pa_context_new", t.contextNew);
            l.resolve("pa_context_set_state_callback", t.contextOnState);
            l.resolve("pa_context_connect", t.connect);
            l.resolve("pa_context_get_state", t.contextState);
            l.resolve("pa_context_errno", t.errorNumber);
            l.resolve("pa_context_get_server_info", t.serverInfo);
            l.resolve("pa_operation_get_state", t.operationState);
            l.resolve("pa_context_disconnect", t.disconnect);
            l.resolve("pa_context_unref", t.contextUnref);
            l.resolve("pa_stream_new", t.streamNew);
            l.resolve("pa_stream_set_state_callback", t.streamOnState);
            l.resolve("pa_stream_connect_playback", t.connectPlayback);
            l.resolve("pa_stream_get_state", t.streamState);
            l.resolve("pa_stream_writable_size", t.writable);
            l.resolve("pa_stream_write", t.write);
            l.resolve("pa_stream_flush", t.flush);
            l.resolve("pa_stream_cork", t.cork);
            l.resolve("pa_operation_unref", t.operationUnref);
            l.resolve("pa_stream_disconnect", t.streamDisconnect);
            l.resolve("pa_stream_unref", t.streamUnref);
            l.resolve("pa_strerror", t.strerror);
        },
        error);
}

class PulseSink : public AudioSink {
public:
    PulseSink(const Pulse& pa, int bufferMs) : pa_(pa), pollMs_(std::clamp(bufferMs / 4, 5, 20)) {
        loop_ = pa_.loopNew();
    }
    ~PulseSink() override {
        forgetLost();
        if (loop_ == nullptr) return;
        pa_.lock(loop_);
        if (stream_ != nullptr) {
            pa_.streamDisconnect(stream_);
            pa_.streamUnref(stream_);
        }
        if (context_ != nullptr) {
            pa_.disconnect(context_);
            pa_.contextUnref(context_);
        }
        pa_.unlock(loop_);
        pa_.loopStop(loop_);
        pa_.loopFree(loop_);
    }

    // Connects to the server and opens the stream; the reason when it fails.
    std::string open(const SinkRequest& request);

    bool write(const std::int16_t* samples, int frames) override {
        const auto* bytes = reinterpret_cast<const char*>(samples);
        std::size_t left = static_cast<std::size_t>(frames) * kFrameBytes;
        while (left > 0 && !abandoned()) {
            pa_.lock(loop_);
            const bool good = pa_.streamState(stream_) == PA_STREAM_READY;
            std::size_t room = good ? pa_.writable(stream_) : 0;
            room = std::min(room - room % kFrameBytes, left);
            if (good && standstill_) {
                // The lead-in and the whole block at once, whatever room the
                // server asks for: once started, the stream must not run dry
                // before the sound (it would start again from a standstill).
                static const std::vector<char> silence(kLeadInBytes, 0);
                if (leadIn_)
                    pa_.write(stream_, silence.data(), silence.size(), nullptr, 0,
                              PA_SEEK_RELATIVE);
                standstill_ = false;
                room = left;
            }
            if (room > 0) pa_.write(stream_, bytes, room, nullptr, 0, PA_SEEK_RELATIVE);
            pa_.unlock(loop_);
            if (!good) return false;
            bytes += room;
            left -= room;
            // The server wants more as it plays: look again a slice later.
            if (room == 0) std::this_thread::sleep_for(std::chrono::milliseconds(pollMs_));
        }
        return true;
    }

    void drop() override {
        pa_.lock(loop_);
        if (pa_operation* o = pa_.flush(stream_, nullptr, nullptr)) pa_.operationUnref(o);
        pa_.unlock(loop_);
        standstill_ = true;
    }

    // Corked, the stream is no part of the server's graph: under PipeWire
    // its short latency no longer sets the cycle that every stream runs in.
    void setStandby(bool standby) override {
        pa_.lock(loop_);
        if (pa_operation* o = pa_.cork(stream_, standby ? 1 : 0, nullptr, nullptr))
            pa_.operationUnref(o);
        pa_.unlock(loop_);
        standstill_ = true;
    }

private:
    // Connects the stream, with the main loop locked and the context connecting.
    std::string connectStream(const SinkRequest& request);
    // Whether the server is PipeWire's pipewire-pulse; with the main loop
    // locked and the context ready.
    bool onPipeWire();
    // Wakes open(), which waits for the context and the stream to settle.
    static void Changed(void* self) {
        auto* sink = static_cast<PulseSink*>(self);
        sink->pa_.signal(sink->loop_, 0);
    }
    std::string reason() const {
        return std::string("sound server: ") + pa_.strerror(pa_.errorNumber(context_));
    }

    const Pulse& pa_;
    const int pollMs_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool standstill_ = true;  // the next write starts the stream (writing thread only)
    bool leadIn_ = true;      // silence ahead of a start from a standstill
};

std::string PulseSink::open(const SinkRequest& request) {
    if (loop_ == nullptr) return "sound server: no main loop";
    context_ = pa_.contextNew(pa_.loopApi(loop_), "Tyvarel");
    if (context_ == nullptr) return "sound server: no context";
    pa_.contextOnState(
        context_,
        [](pa_context* context, void* self) {
            auto* sink = static_cast<PulseSink*>(self);
            // The server ended or dropped the connection.
            if (sink->pa_.contextState(context) == PA_CONTEXT_FAILED) sink->reportLost();
            Changed(self);
        },
        this);
    // Only a server that runs: none is started for the trainer.
    if (pa_.connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return reason();
    if (pa_.loopStart(loop_) < 0) return "sound server: no main loop";
    pa_.lock(loop_);
    const std::string why = connectStream(request);
    pa_.unlock(loop_);
    return why;
}

std::string PulseSink::connectStream(const SinkRequest& request) {
    for (pa_context_state_t s; (s = pa_.contextState(context_)) != PA_CONTEXT_READY;) {
        if (!PA_CONTEXT_IS_GOOD(s)) return reason();
        pa_.wait(loop_);
    }
    const bool pipeWire = onPipeWire();
    leadIn_ = !pipeWire;
    const int bufferMs =
        pipeWire && request.pipeWireBufferMs > 0 ? request.pipeWireBufferMs : request.bufferMs;
    const pa_sample_spec format{PA_SAMPLE_S16LE, kOutputRate, 2};
    stream_ = pa_.streamNew(context_, request.name, &format, nullptr);
    if (stream_ == nullptr) return reason();
    pa_.streamOnState(
        stream_,
        [](pa_stream* stream, void* self) {
            auto* sink = static_cast<PulseSink*>(self);
            // The server killed the stream (its sink went, with none to move to).
            if (sink->pa_.streamState(stream) == PA_STREAM_FAILED) sink->reportLost();
            Changed(self);
        },
        this);
    const auto held = static_cast<std::uint32_t>(kOutputRate * bufferMs / 1000 * kFrameBytes);
    pa_buffer_attr attr{};
    attr.maxlength = UINT32_MAX;
    attr.tlength = held;
    attr.prebuf = std::min(kStartBytes, held);
    attr.minreq = UINT32_MAX;
    attr.fragsize = UINT32_MAX;
    // A short buffer (the key sound) sets the server's own latency, so that
    // the sound follows the key; a long one (the music) is a store in the
    // server that plays on while the program is held up, and leaves the
    // server's latency alone.
    const auto flags = bufferMs < 100 ? PA_STREAM_ADJUST_LATENCY : PA_STREAM_NOFLAGS;
    if (pa_.connectPlayback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) return reason();
    for (pa_stream_state_t s; (s = pa_.streamState(stream_)) != PA_STREAM_READY;) {
        if (!PA_STREAM_IS_GOOD(s)) return reason();
        pa_.wait(loop_);
    }
    return {};
}

bool PulseSink::onPipeWire() {
    struct Asked {
        PulseSink* sink;
        bool pipeWire = false;
    } asked{this};
    pa_operation* o = pa_.serverInfo(
        context_,
        [](pa_context*, const pa_server_info* info, void* data) {
            auto* a = static_cast<Asked*>(data);
            // "PulseAudio (on PipeWire 0.3.65)"
            a->pipeWire = info != nullptr && info->server_name != nullptr &&
                          std::strstr(info->server_name, "PipeWire") != nullptr;
            a->sink->pa_.signal(a->sink->loop_, 0);
        },
        &asked);
    if (o == nullptr) return false;
    while (pa_.operationState(o) == PA_OPERATION_RUNNING) pa_.wait(loop_);
    pa_.operationUnref(o);
    return asked.pipeWire;
}

}  // namespace

std::unique_ptr<AudioSink> OpenPulseSink(const SinkRequest& request, std::string* error) {
    const Pulse* pa = OpenPulse(error);
    if (pa == nullptr) return nullptr;
    auto sink = std::make_unique<PulseSink>(*pa, request.bufferMs);
    *error = sink->open(request);
    if (!error->empty()) return nullptr;
    return sink;
}

}  // namespace tyvarel
