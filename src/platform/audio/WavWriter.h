#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace Vorn::Platform::Audio {

// Writes a stream of 16-bit stereo frames at 44.1 kHz into a WAV file as it comes; the sizes in
// the header are put right at Close (or destruction), so a file of a run that ended early still
// has its header, with the sizes of what was written up to the last Close.
class WavWriter {
public:
    static Result<std::unique_ptr<WavWriter>> Create(const std::string& path);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Interleaved frames. False (logged once) when the file refuses them.
    bool Write(const int16_t* frames, int count);
    Status Close();
    int64_t FramesWritten() const { return _frames; }

private:
    explicit WavWriter(std::FILE* file, std::string path) : _file(file), _path(std::move(path)) {}
    bool WriteHeader();

    std::FILE* _file;
    std::string _path;
    int64_t _frames = 0;
    bool _failed = false;
};

}  // namespace Vorn::Platform::Audio
