#include "engine/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<uint32_t>(crc));
}

bool Put(FILE* f, const void* bytes, size_t n) { return std::fwrite(bytes, 1, n, f) == n; }

bool PutChunk(FILE* f, const char* type, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> chunk;
    Chunk(chunk, type, data);
    return Put(f, chunk.data(), chunk.size());
}

// Writes the whole PNG to `f`, compressing row by row, so that only a row and
// a small output buffer are held beside the pixels. The picture data is one
// IDAT chunk whose length is filled in at the end.
bool Encode(FILE* f, int width, int height, const uint32_t* pixels, int pitch) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace
    if (!Put(f, kSignature, sizeof kSignature) || !PutChunk(f, "IHDR", header)) return false;
    const long lengthAt = std::ftell(f);
    static const unsigned char kIdat[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
    if (lengthAt < 0 || !Put(f, kIdat, sizeof kIdat)) return false;

    z_stream z{};
    if (deflateInit(&z, 1) != Z_OK) return false;  // zlib's fastest level
    uLong crc = crc32(0, kIdat + 4, 4);
    uint32_t length = 0;
    std::vector<unsigned char> out(1 << 16);
    bool ok = true;
    // Compresses what is in z's input; with Z_FINISH, to the end of the stream.
    auto pump = [&](int flush) {
        for (;;) {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            const int result = deflate(&z, flush);
            const size_t produced = out.size() - z.avail_out;
            if (result == Z_STREAM_ERROR || !Put(f, out.data(), produced)) return false;
            crc = crc32(crc, out.data(), static_cast<uInt>(produced));
            length += static_cast<uint32_t>(produced);
            if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_out != 0) return true;
        }
    };
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> previous(rowBytes, 0), current(rowBytes), filtered(rowBytes + 1);
    filtered[0] = 2;  // filter "Up": a still background becomes runs of zeros
    for (int y = 0; y < height && ok; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            current[x * 3] = static_cast<unsigned char>(row[x] >> 16);
            current[x * 3 + 1] = static_cast<unsigned char>(row[x] >> 8);
            current[x * 3 + 2] = static_cast<unsigned char>(row[x]);
        }
        for (size_t i = 0; i < rowBytes; ++i) filtered[i + 1] = static_cast<unsigned char>(current[i] - previous[i]);
        std::swap(previous, current);
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(filtered.size());
        ok = pump(Z_NO_FLUSH);
    }
    ok = ok && pump(Z_FINISH);
    deflateEnd(&z);
    if (!ok) return false;
    std::vector<unsigned char> tail;
    Put32(tail, static_cast<uint32_t>(crc));
    std::vector<unsigned char> size;
    Put32(size, length);
    return Put(f, tail.data(), tail.size()) && std::fseek(f, lengthAt, SEEK_SET) == 0 && Put(f, size.data(), size.size()) &&
           std::fseek(f, 0, SEEK_END) == 0 && PutChunk(f, "IEND", {});
}

// Closes `f` (opened on `tmp`) and, when everything went into it, renames it
// to `path`; on any failure nothing is left under either name.
bool Place(FILE* f, bool written, const std::string& tmp, const std::string& path) {
    if (std::fclose(f) != 0 || !written) {
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::remove(tmp.c_str());
    return !ec;
}

bool EncodeAndPlace(FILE* f, const std::string& tmp, const std::string& path, int width, int height,
                    const uint32_t* pixels, int pitch) {
    return Place(f, Encode(f, width, height, pixels, pitch), tmp, path);
}

// The bytes of the file `from`, appended to `f`.
bool CopyInto(FILE* f, const std::string& from) {
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) return false;
    std::vector<unsigned char> chunk(1 << 16);
    bool ok = true;
    for (size_t n; ok && (n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;) ok = Put(f, chunk.data(), n);
    ok = ok && !std::ferror(in);
    std::fclose(in);
    return ok;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels, int pitch) {
    if (width <= 0 || height <= 0 || !pixels) return false;
    const std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    return f && EncodeAndPlace(f, tmp, path, width, height, pixels, pitch);
}

std::vector<uint32_t> PngWriteQueue::Buffer(size_t words) {
    CollectWritten();
    if (spare_.empty()) return std::vector<uint32_t>(words);
    std::vector<uint32_t> pixels = std::move(spare_.back());
    spare_.pop_back();
    pixels.resize(words);
    return pixels;
}

void PngWriteQueue::MakeRoomFor(const std::string& path) {
    // One job per file at a time, none replacing a file a copy still reads,
    // and no more than inFlight_ copies of the screen held.
    while (std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.path == path || j.source == path; }))
        WaitOldest();
    while (jobs_.size() >= inFlight_) WaitOldest();
}

bool PngWriteQueue::Start(Job job, std::function<bool()> write) {
    try {
        job.written = std::async(std::launch::async, write).share();
    } catch (const std::system_error&) {  // no thread to be had: write it here and now
        const bool ok = write();
        Keep(std::move(job.pixels));
        if (job.copy) Keep(std::move(*job.copy));
        return ok;
    }
    jobs_.push_back(std::move(job));
    return true;
}

bool PngWriteQueue::Write(const std::string& path, int width, int height, std::vector<uint32_t> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return false;
    MakeRoomFor(path);
    const std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        Keep(std::move(pixels));
        return false;
    }
    // The vector's memory stays where it is when the job is moved.
    const uint32_t* data = pixels.data();
    return Start({path, {}, std::move(pixels), {}, {}},
                 [=] { return EncodeAndPlace(f, tmp, path, width, height, data, width * 4); });
}

bool PngWriteQueue::WriteReading(const std::string& path, int width, int height, const uint32_t* source, int pitch) {
    if (width <= 0 || height <= 0 || !source || pitch < width * 4) return false;
    MakeRoomFor(path);
    const std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    // A written picture's memory when there is one; else the worker makes
    // it, so that mapping and zeroing it does not hold up the game.
    CollectWritten();
    std::vector<uint32_t> spare;
    if (!spare_.empty()) {
        spare = std::move(spare_.back());
        spare_.pop_back();
    }
    auto copy = std::make_shared<std::vector<uint32_t>>(std::move(spare));
    auto copied = std::make_shared<std::promise<void>>();
    reading_.push_back(copied->get_future());
    return Start({path, {}, {}, {}, copy}, [=] {
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        copy->resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            std::memcpy(copy->data() + static_cast<size_t>(y) * width, reinterpret_cast<const char*>(source) + static_cast<size_t>(y) * pitch, rowBytes);
        copied->set_value();
        return EncodeAndPlace(f, tmp, path, width, height, copy->data(), width * 4);
    });
}

void PngWriteQueue::ReadersDone() {
    for (auto& copy : reading_) copy.wait();  // a copy never started counts as done
    reading_.clear();
}

bool PngWriteQueue::WriteCopy(const std::string& path, const std::string& from) {
    if (path == from) return true;  // it holds that picture already, or will
    MakeRoomFor(path);
    if (std::find(failed_.begin(), failed_.end(), from) != failed_.end()) return false;
    // The picture being written under `from`, if it is not on disk yet.
    std::shared_future<bool> source;
    for (const Job& j : jobs_)
        if (j.path == from) source = j.written;
    const std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    return Start({path, from, {}, {}, {}}, [=] {
        const bool ready = !source.valid() || source.get();
        return Place(f, ready && CopyInto(f, from), tmp, path);
    });
}

void PngWriteQueue::WaitOldest() {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    if (!job.written.get()) failed_.push_back(job.path);
    Keep(std::move(job.pixels));
    if (job.copy) Keep(std::move(*job.copy));
}

void PngWriteQueue::Keep(std::vector<uint32_t> pixels) {
    // No more copies of the screen alive, held or in writing, than before.
    if (pixels.capacity() > 0 && spare_.size() + jobs_.size() < inFlight_) spare_.push_back(std::move(pixels));
}

void PngWriteQueue::CollectWritten() {
    while (!jobs_.empty() && jobs_.front().written.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        WaitOldest();
}

std::vector<std::string> PngWriteQueue::Finish() {
    while (!jobs_.empty()) WaitOldest();
    reading_.clear();
    return std::exchange(failed_, {});
}

}  // namespace engine
