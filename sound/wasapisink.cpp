// A shared-mode stream of Windows' default output device (WASAPI). The
// stream's buffer is the audio engine's: what is written there plays on
// while the program is held up, for as long as the request's bufferMs.
// The sink reports itself lost when its device goes (unplugged, disabled,
// reset: AUDCLNT_E_DEVICE_INVALIDATED) and when another device becomes the
// default, so that the player opens the default device afresh.
#include <windows.h>

#include <audioclient.h>
#include <mmdeviceapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "sound/audiosink.h"
#include "sound/waveformat_windows.h"

namespace tyvarel {
namespace {

constexpr int kFrameBytes = 4;                  // two channels of 16 bits
constexpr REFERENCE_TIME kUnitsPerMs = 10'000;  // REFERENCE_TIME counts 100 ns

std::string Reason(const char* step, HRESULT result) {
    char text[96];
    std::snprintf(text, sizeof text, "WASAPI: %s failed (0x%08lx)", step,
                  static_cast<unsigned long>(result));
    return text;
}

template <typename Interface>
void Release(Interface*& p) {
    if (p != nullptr) p->Release();
    p = nullptr;
}

// Told by the system's device list of a change that takes the sink's device
// away: that device no longer active, or another the default for the
// console's sound. The system calls it on threads of its own, also while
// the sink closes, so it lives on until the list lets it go.
class DeviceWatch final : public IMMNotificationClient {
public:
    DeviceWatch(std::wstring device, std::function<void()> gone)
        : device_(std::move(device)), gone_(std::move(gone)) {}
    // From the sink's close on, a change is no news.
    void forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        gone_ = nullptr;
    }

    HRESULT STDMETHODCALLTYPE OnDeviceStateChanged(LPCWSTR id, DWORD state) override {
        if (state != DEVICE_STATE_ACTIVE && id != nullptr && device_ == id) tell();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDefaultDeviceChanged(EDataFlow flow, ERole role,
                                                     LPCWSTR id) override {
        if (flow == eRender && role == eConsole && (id == nullptr || device_ != id)) tell();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDeviceAdded(LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDeviceRemoved(LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) override {
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** into) override {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IMMNotificationClient)) {
            AddRef();
            *into = static_cast<IMMNotificationClient*>(this);
            return S_OK;
        }
        *into = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    void tell() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (gone_) std::exchange(gone_, nullptr)();
    }

    const std::wstring device_;
    std::mutex mutex_;
    std::function<void()> gone_;
    std::atomic<ULONG> references_{1};
};

class WasapiSink : public AudioSink {
public:
    explicit WasapiSink(int bufferMs) : pollMs_(std::clamp(bufferMs / 4, 2, 10)) {}
    // On the thread that opened it (COM's apartment is that thread's).
    ~WasapiSink() override {
        forgetLost();
        if (watch_ != nullptr) {
            watch_->forget();
            devices_->UnregisterEndpointNotificationCallback(watch_);
            watch_->Release();
        }
        if (client_ != nullptr) client_->Stop();
        Release(render_);
        Release(client_);
        Release(devices_);
        if (comStarted_) ::CoUninitialize();
    }

    // Opens the default device's stream; the reason when it cannot.
    std::string open(const SinkRequest& request);

    bool write(const std::int16_t* samples, int frames) override {
        // From a standstill: the lead-in first, and the stream started with the sound.
        if (!started_ && !leadIn(static_cast<UINT32>(LeadInFrames()))) return false;
        while (frames > 0 && !abandoned()) {
            UINT32 queued = 0;
            if (FAILED(client_->GetCurrentPadding(&queued))) return false;  // device gone
            const UINT32 room = std::min(bufferFrames_ - queued, static_cast<UINT32>(frames));
            if (room == 0) {
                // The engine takes a period (10 ms) at a time: look again soon.
                ::Sleep(static_cast<DWORD>(pollMs_));
                continue;
            }
            BYTE* into = nullptr;
            if (FAILED(render_->GetBuffer(room, &into))) return false;
            std::memcpy(into, samples, room * kFrameBytes);
            if (FAILED(render_->ReleaseBuffer(room, 0))) return false;
            samples += room * 2;
            frames -= static_cast<int>(room);
            // Started once there is sound, so that it begins with the sound.
            if (!started_ && FAILED(client_->Start())) return false;
            started_ = true;
        }
        return true;
    }

    void drop() override {
        client_->Stop();
        client_->Reset();
        started_ = false;
    }

private:
    // Queues `frames` of silence (as much of them as there is room for).
    bool leadIn(UINT32 frames) {
        if (frames == 0) return true;
        UINT32 queued = 0;
        if (FAILED(client_->GetCurrentPadding(&queued))) return false;
        frames = std::min(frames, bufferFrames_ - queued);
        BYTE* into = nullptr;
        if (FAILED(render_->GetBuffer(frames, &into))) return false;
        return SUCCEEDED(render_->ReleaseBuffer(frames, AUDCLNT_BUFFERFLAGS_SILENT));
    }

    // Watches the device list for the device's going. Without the list's
    // notices the sink plays all the same: a device that goes fails the
    // next write.
    void watch(IMMDevice* device);

    const int pollMs_;
    bool comStarted_ = false;
    IMMDeviceEnumerator* devices_ = nullptr;
    DeviceWatch* watch_ = nullptr;
    IAudioClient* client_ = nullptr;
    IAudioRenderClient* render_ = nullptr;
    UINT32 bufferFrames_ = 0;
    bool started_ = false;
};

std::string WasapiSink::open(const SinkRequest& request) {
    HRESULT result = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(result) && result != RPC_E_CHANGED_MODE) return Reason("CoInitializeEx", result);
    comStarted_ = SUCCEEDED(result);
    result = ::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                __uuidof(IMMDeviceEnumerator), reinterpret_cast<void**>(&devices_));
    if (FAILED(result)) return Reason("the device list", result);
    IMMDevice* device = nullptr;
    result = devices_->GetDefaultAudioEndpoint(eRender, eConsole, &device);
    if (result == E_NOTFOUND) return "WASAPI: no output device";
    if (FAILED(result)) return Reason("the default device", result);
    watch(device);
    result = device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                              reinterpret_cast<void**>(&client_));
    Release(device);
    if (FAILED(result)) return Reason("the device's activation", result);
    // The engine converts our format to its own (rate, channels, samples).
    WAVEFORMATEX format = OutputWaveFormat();
    const DWORD flags =
        AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM | AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY;
    result = client_->Initialize(AUDCLNT_SHAREMODE_SHARED, flags, request.bufferMs * kUnitsPerMs, 0,
                                 &format, nullptr);
    if (FAILED(result)) return Reason("the stream's format", result);
    if (FAILED(result = client_->GetBufferSize(&bufferFrames_)))
        return Reason("the buffer", result);
    result = client_->GetService(__uuidof(IAudioRenderClient), reinterpret_cast<void**>(&render_));
    if (FAILED(result)) return Reason("the stream", result);
    return {};
}

void WasapiSink::watch(IMMDevice* device) {
    LPWSTR id = nullptr;
    if (FAILED(device->GetId(&id))) return;
    watch_ = new DeviceWatch(id, [this] { reportLost(); });
    ::CoTaskMemFree(id);
    if (FAILED(devices_->RegisterEndpointNotificationCallback(watch_))) {
        watch_->Release();
        watch_ = nullptr;
    }
}

}  // namespace

std::unique_ptr<AudioSink> OpenWasapiSink(const SinkRequest& request, std::string* error) {
    auto sink = std::make_unique<WasapiSink>(request.bufferMs);
    *error = sink->open(request);
    if (!error->empty()) return nullptr;
    return sink;
}

}  // namespace tyvarel
