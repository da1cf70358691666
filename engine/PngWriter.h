#pragma once
// Writes screenshots as PNG quickly: opaque RGB, each row filtered with "Up",
// compressed at zlib's fastest level, a fixed number of stripes of rows each
// compressed on a thread of its own (by the queue; one after the other by the
// direct writer, into the same bytes). Tests and QA take many pictures, and
// the default level spends most of a scripted run in the encoder.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PngWorkers;

// `pixels`: rows of ARGB8888 words, `pitch` bytes apart. False when the file
// cannot be written (nothing is left behind under `path` then).
bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels, int pitch);

// The same files, encoded and written on worker threads while the game goes
// on. A path that cannot be opened for writing is refused at once; a write
// that fails later is reported by Finish. A file is complete (renamed into
// place) once Finish returns; a path asked for again waits for its earlier
// picture, so the last one asked for is what the file holds. At most
// `inFlight` pictures are held at once (each a copy of the screen, or its
// filtered rows); the copies of written ones are handed out again by Buffer,
// so taking a picture does not map and zero fresh memory each time.
class PngWriteQueue {
public:
    explicit PngWriteQueue(size_t inFlight = 2);
    ~PngWriteQueue();
    PngWriteQueue(const PngWriteQueue&) = delete;
    PngWriteQueue& operator=(const PngWriteQueue&) = delete;

    // Room for a picture of `words` pixels to read the screen into and pass
    // to Write: a written picture's memory when there is one (its old
    // pixels still in it), else new.
    std::vector<uint32_t> Buffer(size_t words);
    // `pixels`: `height` rows of `width` ARGB8888 words, no padding.
    bool Write(const std::string& path, int width, int height, std::vector<uint32_t> pixels);
    // The same, read from `source` (rows `pitch` bytes apart) by the workers
    // as they filter its rows: the caller leaves those pixels as they are
    // until ReadersDone (or Finish) returns.
    bool WriteReading(const std::string& path, int width, int height, const uint32_t* source, int pitch);
    // Waits until no worker still reads pixels given to WriteReading.
    void ReadersDone();
    // The picture last asked for under `from` again, under `path` (the screen
    // has not changed since): once that file is written its bytes are
    // copied, with no second encoding. Refused and reported as Write is; when
    // `from` could not be written, neither can this (refused at once when
    // that is known, since the last Finish).
    bool WriteCopy(const std::string& path, const std::string& from);
    // Waits for every picture queued; the paths that could not be written
    // since the last call, in the order they were asked for.
    std::vector<std::string> Finish();
    size_t pending() const { return jobs_.size(); }

private:
    struct Job {
        std::string path;
        std::string source;            // the file a copy reads, which must not change under it
        std::vector<uint32_t> pixels;  // read by the worker until `written` is ready
        std::shared_future<bool> written;
    };
    // Waits until no job writes `path` or reads it, and a job may start.
    void MakeRoomFor(const std::string& path);
    // The threads that write the pictures, started with the first one.
    PngWorkers* Workers();
    // Runs `write` on a worker (here, when there is no thread to be had).
    bool Start(Job job, std::function<bool()> write);
    void WaitOldest();
    // Settles the oldest pictures that are already written, without waiting.
    void CollectWritten();
    // Keeps a picture's memory for the next one, while few enough are held.
    void Keep(std::vector<uint32_t> pixels);

    size_t inFlight_;
    std::deque<Job> jobs_;
    std::vector<std::vector<uint32_t>> spare_;  // the memory of written pictures
    std::vector<std::future<void>> reading_;    // WriteReading's pictures still being read
    std::unique_ptr<PngWorkers> workers_;
    std::vector<std::string> failed_;
};

}  // namespace engine
