#include "platform/audio/web/WebAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <emscripten.h>

#include <algorithm>

using Vorn::Platform::Audio::Web::WebAudioDevice;

// The script processor's callback reaches the mixer through this export.
extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* vorn_web_audio_mix(WebAudioDevice* device, int frames) {
    return device->Mix(frames);
}

namespace {

// clang-format off
// Makes the context and its node; answers a handle (> 0) or 0 when the page has no Web Audio.
// The node pulls blocks of `maxFrames` frames at `rate`; where the context runs at another rate,
// the blocks are resampled linearly (a pitch-true stream; the game's sounds need no better).
EM_JS(int, VornWebAudioOpen, (void* device, int rate, int maxFrames), {
    const Context = (typeof AudioContext !== "undefined") ? AudioContext
                  : (typeof webkitAudioContext !== "undefined") ? webkitAudioContext : null;
    if (!Context) return 0;
    let context = null;
    try { context = new Context({ sampleRate: rate }); } catch (e) {
        try { context = new Context(); } catch (e2) { return 0; }
    }
    if (!context || !context.createScriptProcessor) { if (context) context.close(); return 0; }
    const node = context.createScriptProcessor(maxFrames, 0, 2);
    const ratio = rate / context.sampleRate;
    // Source frames mixed but not yet played, and the read position among them: room for a block
    // at the lowest rate Web Audio allows (3 kHz, about 15 source frames per frame) and a pull more.
    const capacity = maxFrames * 20;
    const left = new Float32Array(capacity), right = new Float32Array(capacity);
    let have = 0, position = 0, mixed = 0;
    const pull = (frames, toLeft, toRight, at) => {
        mixed += frames;
        const pointer = _vorn_web_audio_mix(device, frames) >> 1;
        const samples = HEAP16;
        for (let k = 0, j = pointer; k < frames; ++k, j += 2) {
            toLeft[at + k] = samples[j] / 32768;
            toRight[at + k] = samples[j + 1] / 32768;
        }
    };
    node.onaudioprocess = (event) => {
        const outLeft = event.outputBuffer.getChannelData(0), outRight = event.outputBuffer.getChannelData(1);
        const frames = outLeft.length;
        if (ratio === 1 && frames <= maxFrames) { pull(frames, outLeft, outRight, 0); return; }
        for (let i = 0; i < frames; ++i) {
            let k = Math.floor(position);
            while (k + 1 >= have && have < capacity) {
                const more = Math.min(maxFrames, capacity - have);
                pull(more, left, right, have);
                have += more;
            }
            if (k + 1 >= have) { outLeft[i] = outRight[i] = 0; continue; }
            const f = position - k;
            outLeft[i] = left[k] + (left[k + 1] - left[k]) * f;
            outRight[i] = right[k] + (right[k + 1] - right[k]) * f;
            position += ratio;
        }
        const used = Math.floor(position);
        left.copyWithin(0, used, have);
        right.copyWithin(0, used, have);
        have -= used;
        position -= used;
    };
    node.connect(context.destination);
    // The browsers' autoplay rule: a context may start only from a gesture's handler.
    const events = ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"];
    const entry = { context, node, events, paused: false, get mixed() { return mixed; } };
    entry.resume = () => {
        if (!entry.paused && context.state !== "running" && context.state !== "closed") context.resume().catch(() => {});
    };
    for (const name of events) document.addEventListener(name, entry.resume, { capture: true, passive: true });
    const devices = Module.vornAudioDevices || (Module.vornAudioDevices = { next: 1 });
    const handle = devices.next++;
    devices[handle] = entry;
    return handle;
});

EM_JS(void, VornWebAudioClose, (int handle), {
    const devices = Module.vornAudioDevices;
    const device = devices && devices[handle];
    if (!device) return;
    for (const name of device.events) document.removeEventListener(name, device.resume, { capture: true });
    device.node.onaudioprocess = null;
    device.node.disconnect();
    device.context.close();
    delete devices[handle];
});

EM_JS(void, VornWebAudioPause, (int handle, int paused), {
    const device = Module.vornAudioDevices && Module.vornAudioDevices[handle];
    if (!device) return;
    device.paused = paused !== 0;
    // Resuming outside a gesture may be refused (the autoplay rule): then the next gesture does it.
    if (device.paused) device.context.suspend().catch(() => {}); else device.resume();
});

EM_JS(int, VornWebAudioRunning, (int handle), {
    const device = Module.vornAudioDevices && Module.vornAudioDevices[handle];
    return device && device.context.state === "running" ? 1 : 0;
});

EM_JS(int, VornWebAudioRate, (int handle), {
    const device = Module.vornAudioDevices && Module.vornAudioDevices[handle];
    return device ? device.context.sampleRate : 0;
});
// clang-format on

}  // namespace

namespace Vorn::Platform::Audio::Web {

Result<std::unique_ptr<WebAudioDevice>> WebAudioDevice::Open(AudioMixer& mixer) {
    std::unique_ptr<WebAudioDevice> device(new WebAudioDevice(mixer));
    device->_handle = VornWebAudioOpen(device.get(), SampleRate, MaxFrames);
    if (device->_handle <= 0) return Error{"the page has no Web Audio"};
    return device;
}

WebAudioDevice::~WebAudioDevice() {
    if (_handle > 0) VornWebAudioClose(_handle);
}

bool WebAudioDevice::Running() const { return _handle > 0 && VornWebAudioRunning(_handle) != 0; }

void WebAudioDevice::SetPaused(bool paused) {
    if (_handle > 0) VornWebAudioPause(_handle, paused ? 1 : 0);
}

int WebAudioDevice::DeviceRate() const { return _handle > 0 ? VornWebAudioRate(_handle) : 0; }

const int16_t* WebAudioDevice::Mix(int frames) {
    frames = std::clamp(frames, 0, MaxFrames);
    _mixer.Mix(_buffer.data(), frames);
    _framesMixed += static_cast<uint64_t>(frames);
    return _buffer.data();
}

}  // namespace Vorn::Platform::Audio::Web
