/*
 * Writes 16-bit stereo samples to a WAV file. Create opens the file and puts a header in front,
 * Write appends frames and counts them, and Close writes the header again because the sizes are
 * known only then. The writer owns the file handle, and a failed write is remembered until Close
 * reports it.
 */
#include "platform/audio/WavWriter.h"

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace Vorn::Platform::Audio {

namespace {

// Shifting out the low byte first gives WAV's little-endian order on any machine.
void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

constexpr int BytesPerFrame = Channels * 2;

}  // namespace

Result<std::unique_ptr<WavWriter>> WavWriter::Create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Error{"cannot write " + path + ": " + std::strerror(errno)};
    std::unique_ptr<WavWriter> writer(new WavWriter(file, path));
    if (!writer->WriteHeader()) return Error{"cannot write " + path + ": " + std::strerror(errno)};
    return writer;
}

// The status is dropped here, so a caller who needs to know whether the file is complete must call
// Close first.
WavWriter::~WavWriter() { (void)Close(); }

bool WavWriter::WriteHeader() {
    // RIFF / WAVE, a PCM "fmt " chunk and the "data" chunk's head: 44 bytes.
    std::array<uint8_t, 44> header{};
    const uint32_t dataBytes = static_cast<uint32_t>(_frames * BytesPerFrame);
    std::memcpy(header.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: one second of sound is 176400 data bytes,
    // giving 176436 here.
    Put32(header.data() + 4, 36 + dataBytes);
    std::memcpy(header.data() + 8, "WAVEfmt ", 8);
    Put32(header.data() + 16, 16);
    Put16(header.data() + 20, 1);  // PCM
    Put16(header.data() + 22, Channels);
    Put32(header.data() + 24, SampleRate);
    Put32(header.data() + 28, SampleRate * BytesPerFrame);
    Put16(header.data() + 32, BytesPerFrame);
    Put16(header.data() + 34, 16);
    std::memcpy(header.data() + 36, "data", 4);
    Put32(header.data() + 40, dataBytes);
    // Going back to the end lets samples follow the header instead of overwriting it.
    return std::fseek(_file, 0, SEEK_SET) == 0 && std::fwrite(header.data(), 1, header.size(), _file) == header.size() &&
           std::fseek(_file, 0, SEEK_END) == 0;
}

bool WavWriter::Write(const int16_t* frames, int count) {
    if (!_file || _failed) return false;
    // The samples go out little-endian, as WAV has them (the machines we build for are).
    if (std::fwrite(frames, BytesPerFrame, static_cast<size_t>(count), _file) != static_cast<size_t>(count)) {
        // Later writes return false at once, so the error is logged a single time.
        _failed = true;
        Log::Error("Audio: cannot write {0}: {1}", _path, std::strerror(errno));
        return false;
    }
    _frames += count;
    return true;
}

Status WavWriter::Close() {
    if (!_file) return {};
    // The header must be rewritten while the file is still open; fclose then runs even if that
    // failed, so the handle is released.
    const bool headed = WriteHeader();
    const bool closed = std::fclose(_file) == 0;
    // Makes the destructor's Close do nothing after an explicit one.
    _file = nullptr;
    if (!headed || !closed || _failed) return Status::Failure("cannot write " + _path);
    return {};
}

}  // namespace Vorn::Platform::Audio
