#include "engine/PngWriter.h"

#include <zlib.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// One row of RGB bytes, each less the byte above it (PNG's filter "Up"),
// from rows of ARGB8888 words; `above` is the row over it (zeros over the
// first). Subtracting the words byte by byte subtracts each channel.
void FilterUpPortable(const uint32_t* row, const uint32_t* above, unsigned char* out, int width) {
    for (int x = 0; x < width; ++x, out += 3) {
        const uint32_t a = row[x], b = above[x];
        out[0] = static_cast<unsigned char>((a >> 16) - (b >> 16));
        out[1] = static_cast<unsigned char>((a >> 8) - (b >> 8));
        out[2] = static_cast<unsigned char>(a - b);
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels at a time; each step stores 16 bytes of which 12 are the
// pixels', so `out` has 4 bytes to spare past the row.
__attribute__((target("ssse3"))) void FilterUpSsse3(const uint32_t* row, const uint32_t* above, unsigned char* out,
                                                     int width) {
    const __m128i rgb = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 4 <= width; x += 4, out += 12) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(_mm_sub_epi8(a, b), rgb));
    }
    FilterUpPortable(row + x, above + x, out, width - x);
}
#endif

constexpr uint32_t kAdlerBase = 65521;  // the largest prime below 2^16
// Bytes that can be summed before the sums may overflow 32 bits (zlib's NMAX).
constexpr size_t kAdlerRun = 5552;

uint32_t Adler32Portable(uint32_t adler, const unsigned char* p, size_t n) {
    uint32_t a = adler & 0xffff, b = adler >> 16;
    while (n > 0) {
        const size_t run = std::min(n, kAdlerRun);
        for (size_t i = 0; i < run; ++i) b += a += p[i];
        a %= kAdlerBase;
        b %= kAdlerBase;
        p += run;
        n -= run;
    }
    return b << 16 | a;
}

#if defined(__x86_64__) || defined(__i386__)
// 32 bytes a step: the plain sum with SAD, the weighted sum (each byte times
// its distance from the end of the step) with multiply-adds; every step adds
// the plain sum so far, times 32, to the weighted one.
__attribute__((target("ssse3"))) uint32_t Adler32Ssse3(uint32_t adler, const unsigned char* p, size_t n) {
    uint32_t a = adler & 0xffff, b = adler >> 16;
    constexpr size_t kStep = 32;
    size_t steps = n / kStep;
    n -= steps * kStep;
    const __m128i weightsHigh = _mm_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17);
    const __m128i weightsLow = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(1);
    while (steps > 0) {
        size_t count = std::min(steps, kAdlerRun / kStep);
        steps -= count;
        __m128i sumsBefore = _mm_set_epi32(0, 0, 0, static_cast<int>(a * count));
        __m128i weighted = _mm_set_epi32(0, 0, 0, static_cast<int>(b));
        __m128i plain = zero;
        do {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
            sumsBefore = _mm_add_epi32(sumsBefore, plain);
            plain = _mm_add_epi32(plain, _mm_sad_epu8(first, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(first, weightsHigh), ones));
            plain = _mm_add_epi32(plain, _mm_sad_epu8(second, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(second, weightsLow), ones));
            p += kStep;
        } while (--count);
        weighted = _mm_add_epi32(weighted, _mm_slli_epi32(sumsBefore, 5));
        plain = _mm_add_epi32(plain, _mm_shuffle_epi32(plain, _MM_SHUFFLE(2, 3, 0, 1)));
        plain = _mm_add_epi32(plain, _mm_shuffle_epi32(plain, _MM_SHUFFLE(1, 0, 3, 2)));
        a += static_cast<uint32_t>(_mm_cvtsi128_si32(plain));
        weighted = _mm_add_epi32(weighted, _mm_shuffle_epi32(weighted, _MM_SHUFFLE(2, 3, 0, 1)));
        weighted = _mm_add_epi32(weighted, _mm_shuffle_epi32(weighted, _MM_SHUFFLE(1, 0, 3, 2)));
        b = static_cast<uint32_t>(_mm_cvtsi128_si32(weighted));
        a %= kAdlerBase;
        b %= kAdlerBase;
    }
    return Adler32Portable(b << 16 | a, p, n);
}
#endif

using AdlerSum = uint32_t (*)(uint32_t, const unsigned char*, size_t);
AdlerSum PickAdler() {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("ssse3")) return Adler32Ssse3;
#endif
    return Adler32Portable;
}

using FilterUp = void (*)(const uint32_t*, const uint32_t*, unsigned char*, int);
FilterUp PickFilter() {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("ssse3")) return FilterUpSsse3;
#endif
    return FilterUpPortable;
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

    // The zlib stream is put together here around zlib's raw deflate, with
    // zlib's own header for this level and a quicker checksum: the same bytes.
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;  // zlib's fastest level
    static const unsigned char kZlibHeader[] = {0x78, 0x01};  // deflate, 32K window, fastest
    if (!Put(f, kZlibHeader, sizeof kZlibHeader)) {
        deflateEnd(&z);
        return false;
    }
    uLong crc = crc32(crc32(0, kIdat + 4, 4), kZlibHeader, sizeof kZlibHeader);
    uint32_t length = sizeof kZlibHeader;
    uint32_t adler = 1;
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
    static const FilterUp filterUp = PickFilter();
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const std::vector<uint32_t> zeros(static_cast<size_t>(width), 0);
    std::vector<unsigned char> filtered(rowBytes + 1 + 4);  // 4 to spare for the filter's last step
    filtered[0] = 2;  // filter "Up": a still background becomes runs of zeros
    const uint32_t* above = zeros.data();
    for (int y = 0; y < height && ok; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) + static_cast<size_t>(y) * pitch);
        filterUp(row, above, filtered.data() + 1, width);
        above = row;
        adler = Adler32(adler, filtered.data(), rowBytes + 1);
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(rowBytes + 1);
        ok = pump(Z_NO_FLUSH);
    }
    ok = ok && pump(Z_FINISH);
    deflateEnd(&z);
    if (!ok) return false;
    std::vector<unsigned char> check;
    Put32(check, adler);
    if (!Put(f, check.data(), check.size())) return false;
    crc = crc32(crc, check.data(), static_cast<uInt>(check.size()));
    length += static_cast<uint32_t>(check.size());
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

uint32_t Adler32(uint32_t adler, const unsigned char* bytes, size_t size) {
    static const AdlerSum sum = PickAdler();
    return sum(adler, bytes, size);
}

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
