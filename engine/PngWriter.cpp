#include "engine/PngWriter.h"

#include "engine/Beside.h"

#include <zlib.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Threads that stay for the queue's life: they write its pictures and run
// the pictures' stripes. The thread that asks for a picture's stripes runs
// them too, taking any that no worker has begun, so a picture never waits
// for a free worker.
class PngWorkers {
public:
    explicit PngWorkers(size_t threads) {
        for (size_t i = 0; i < threads; ++i) {
            try {
                threads_.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                break;  // fewer workers: the pictures' own threads do more
            }
        }
    }
    ~PngWorkers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    PngWorkers(const PngWorkers&) = delete;
    PngWorkers& operator=(const PngWorkers&) = delete;

    // Runs `task` on a worker, after those asked for earlier have started;
    // false when there is no worker at all.
    bool Post(std::function<void()> task) {
        if (threads_.empty()) return false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
        return true;
    }

    // Runs work(0) ... work(count - 1), which must not throw; returns when
    // every one has run.
    void Run(int count, const std::function<void(int)>& work) {
        Batch batch{&work, count};
        std::unique_lock<std::mutex> lock(mutex_);
        batches_.push_back(&batch);
        lock.unlock();
        wake_.notify_all();
        for (;;) {
            lock.lock();
            const int i = Claim(batch);
            lock.unlock();
            if (i < 0) break;
            work(i);
            lock.lock();
            ++batch.done;
            lock.unlock();
        }
        // Workers touch the batch only while they hold one of its stripes.
        lock.lock();
        finished_.wait(lock, [&] { return batch.done == batch.count; });
    }

private:
    struct Batch {
        const std::function<void(int)>* work;
        int count;
        int next = 0;
        int done = 0;
    };
    // The batch's next stripe, or -1 when every one has been taken; under the lock.
    int Claim(Batch& batch) {
        if (batch.next == batch.count) return -1;
        const int i = batch.next++;
        if (batch.next == batch.count) batches_.erase(std::find(batches_.begin(), batches_.end(), &batch));
        return i;
    }
    // Stripes first: a picture's thread waits for them. A task may wait for
    // one posted before it (a copy for its file), which has been started.
    void Serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !batches_.empty() || !tasks_.empty(); });
            if (!batches_.empty()) {
                Batch& batch = *batches_.front();
                const int i = Claim(batch);
                lock.unlock();
                (*batch.work)(i);
                lock.lock();
                if (++batch.done == batch.count) finished_.notify_all();
            } else if (!tasks_.empty()) {
                std::function<void()> task = std::move(tasks_.front());
                tasks_.pop_front();
                lock.unlock();
                task();
                task = nullptr;  // what it holds goes before the lock is taken again
                lock.lock();
            } else {
                return;  // stopping, with nothing left to run
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Batch*> batches_;  // those with stripes nobody has taken yet
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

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

using FilterUp = void (*)(const uint32_t*, const uint32_t*, unsigned char*, int);
FilterUp PickFilter() {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("ssse3")) return FilterUpSsse3;
#endif
    return FilterUpPortable;
}

// The rows are cut into this many stripes, each filtered and compressed on a
// thread of its own. Fixed, never taken from the number of cores: a
// picture's bytes are the same on every machine.
constexpr int kStripes = 8;

// What a thread keeps between the stripes it encodes: its compressor (reset
// for each stripe, not made again), the stripe's filtered rows and room for
// them compressed.
struct StripeScratch {
    z_stream z{};
    bool ready = false;
    std::vector<unsigned char> filtered;
    std::vector<unsigned char> room = std::vector<unsigned char>(1 << 16);
    ~StripeScratch() {
        if (ready) deflateEnd(&z);
    }
};

// One stripe's share of the picture data, as a piece of one raw deflate
// stream: every piece but the last ends with a sync flush (byte-aligned, no
// final block), the last ends the stream, so that the pieces put one after
// the other are the whole stream. Its filtered bytes' checksum and length,
// and its compressed bytes' CRC, are combined with the others'.
struct StripeOut {
    std::vector<unsigned char> deflated;
    uint32_t adler = 1;
    size_t filteredBytes = 0;
    uLong crc = 0;
    bool ok = false;
};

// Rows `first` to `last` (not included) of the picture, filtered with "Up"
// (the row above the stripe is read from the picture; zeros above the first
// row) and compressed. `read` runs once the stripe no longer needs the pixels.
void EncodeStripe(const uint32_t* pixels, int pitch, int width, int first, int last, bool final, StripeOut& out,
                  const std::function<void()>& read) {
    static const FilterUp filterUp = PickFilter();
    thread_local StripeScratch scratch;
    const size_t rowBytes = static_cast<size_t>(width) * 3 + 1;
    auto row = [&](int y) {
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) + static_cast<size_t>(y) * pitch);
    };
    bool ok = true;
    try {
        scratch.filtered.resize(rowBytes * (last - first) + 4);  // 4 to spare for the filter's last step
        std::vector<uint32_t> zeros(first == 0 ? static_cast<size_t>(width) : 0, 0);
        const uint32_t* above = first == 0 ? zeros.data() : row(first - 1);
        unsigned char* at = scratch.filtered.data();
        for (int y = first; y < last; ++y, at += rowBytes) {
            at[0] = 2;  // filter "Up": a still background becomes runs of zeros
            filterUp(row(y), above, at + 1, width);
            above = row(y);
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    read();
    if (!ok) return;
    out.filteredBytes = rowBytes * (last - first);
    out.adler = static_cast<uint32_t>(adler32_z(1, scratch.filtered.data(), out.filteredBytes));

    z_stream& z = scratch.z;
    if (!scratch.ready) {
        if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;  // zlib's fastest level
        scratch.ready = true;
    } else if (deflateReset(&z) != Z_OK) {
        return;
    }
    std::vector<unsigned char>& room = scratch.room;
    z.next_in = scratch.filtered.data();
    z.avail_in = static_cast<uInt>(out.filteredBytes);
    const int flush = final ? Z_FINISH : Z_SYNC_FLUSH;
    out.deflated.clear();
    try {
        for (;;) {
            z.next_out = room.data();
            z.avail_out = static_cast<uInt>(room.size());
            const int result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR) return;
            out.deflated.insert(out.deflated.end(), room.data(), z.next_out);
            // A sync flush is complete once it leaves room to spare.
            if (final ? result == Z_STREAM_END : z.avail_out != 0) break;
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    out.crc = crc32(0, out.deflated.data(), static_cast<uInt>(out.deflated.size()));
    out.ok = true;
}

// Writes the whole PNG to `f`. The picture data is one IDAT chunk: zlib's
// header for this level, the stripes' pieces of the raw deflate stream, and
// the checksum of the whole filtered data, combined from the stripes' sums.
// The stripes run on `workers` and this thread (all here without workers);
// `read` runs once, as soon as the pixels are no longer needed.
bool Encode(FILE* f, int width, int height, const uint32_t* pixels, int pitch, PngWorkers* workers,
            const std::function<void()>& read) {
    const int stripes = std::min(kStripes, height);
    std::vector<StripeOut> outs(static_cast<size_t>(stripes));
    std::atomic<int> reading{stripes};
    auto stripe = [&](int i) {
        EncodeStripe(pixels, pitch, width, height * i / stripes, height * (i + 1) / stripes, i + 1 == stripes, outs[i], [&] {
            if (reading.fetch_sub(1) == 1) read();
        });
    };
    if (workers) workers->Run(stripes, stripe);
    else
        for (int i = 0; i < stripes; ++i) stripe(i);
    if (!std::all_of(outs.begin(), outs.end(), [](const StripeOut& o) { return o.ok; })) return false;

    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> head(kSignature, kSignature + sizeof kSignature);
    std::vector<unsigned char> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace
    Chunk(head, "IHDR", header);
    // The zlib stream is put together here around zlib's raw deflate, with
    // zlib's own header for this level.
    static const unsigned char kZlibHeader[] = {0x78, 0x01};  // deflate, 32K window, fastest
    uint32_t adler = 1;
    size_t length = sizeof kZlibHeader + 4;
    for (const StripeOut& o : outs) {
        adler = static_cast<uint32_t>(adler32_combine(adler, o.adler, static_cast<z_off_t>(o.filteredBytes)));
        length += o.deflated.size();
    }
    Put32(head, static_cast<uint32_t>(length));
    const size_t typeAt = head.size();
    head.insert(head.end(), {'I', 'D', 'A', 'T'});
    head.insert(head.end(), kZlibHeader, kZlibHeader + sizeof kZlibHeader);
    uLong crc = crc32(0, head.data() + typeAt, static_cast<uInt>(head.size() - typeAt));
    if (!Put(f, head.data(), head.size())) return false;
    for (const StripeOut& o : outs) {
        if (!Put(f, o.deflated.data(), o.deflated.size())) return false;
        crc = crc32_combine(crc, o.crc, static_cast<z_off_t>(o.deflated.size()));
    }
    std::vector<unsigned char> tail;
    Put32(tail, adler);
    crc = crc32(crc, tail.data(), static_cast<uInt>(tail.size()));
    Put32(tail, static_cast<uint32_t>(crc));
    Chunk(tail, "IEND", {});
    return Put(f, tail.data(), tail.size());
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
                    const uint32_t* pixels, int pitch, PngWorkers* workers = nullptr,
                    const std::function<void()>& read = [] {}) {
    return Place(f, Encode(f, width, height, pixels, pitch, workers, read), tmp, path);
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

PngWriteQueue::PngWriteQueue(size_t inFlight) : inFlight_(inFlight < 1 ? 1 : inFlight) {}

PngWriteQueue::~PngWriteQueue() { Finish(); }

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

PngWorkers* PngWriteQueue::Workers() {
    // A thread for each picture held and the others of its stripes.
    if (!workers_) workers_ = std::make_unique<PngWorkers>(beside::Workers(inFlight_ + kStripes - 1));
    return workers_.get();
}

bool PngWriteQueue::Start(Job job, std::function<bool()> write) {
    auto task = std::make_shared<std::packaged_task<bool()>>(std::move(write));
    job.written = task->get_future().share();
    if (!Workers()->Post([task] { (*task)(); })) {  // no thread to be had: write it here and now
        (*task)();
        const bool ok = job.written.get();
        Keep(std::move(job.pixels));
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
    PngWorkers* workers = Workers();
    return Start({path, {}, std::move(pixels), {}},
                 [=] { return EncodeAndPlace(f, tmp, path, width, height, data, width * 4, workers); });
}

bool PngWriteQueue::WriteReading(const std::string& path, int width, int height, const uint32_t* source, int pitch) {
    if (width <= 0 || height <= 0 || !source || pitch < width * 4) return false;
    MakeRoomFor(path);
    const std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    // The stripes read their rows straight from `source`: the pixels are
    // left alone once every stripe has filtered its rows.
    auto read = std::make_shared<std::promise<void>>();
    reading_.push_back(read->get_future());
    PngWorkers* workers = Workers();
    return Start({path, {}, {}, {}}, [=] {
        return EncodeAndPlace(f, tmp, path, width, height, source, pitch, workers, [&read] { read->set_value(); });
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
    return Start({path, from, {}, {}}, [=] {
        const bool ready = !source.valid() || source.get();
        return Place(f, ready && CopyInto(f, from), tmp, path);
    });
}

void PngWriteQueue::WaitOldest() {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    if (!job.written.get()) failed_.push_back(job.path);
    Keep(std::move(job.pixels));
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
