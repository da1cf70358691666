#pragma once
// Content that may still be on its way. The browser build downloads its
// content in packages: the first before the game starts, the others while
// it plays. A screen change asks whether what it is about to build has
// arrived and, while it has not, waits a frame at a time (the frame loop
// goes on; a loading line says how far the download is). On the desktop
// everything is on disk and every answer is yes.
//
// Which files are still coming is written by the web build into the first
// package, "Later.json" in the content directory ({"files": [...]}, paths
// under the content directory). A listed file has arrived once it is there:
// a package's files are all written at once, between two frames, when its
// data is in. The page tells how much of the download is done.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ContentArrival {
public:
    class Source {
    public:
        virtual ~Source() = default;
        // `file` under the content directory ("Prefabs/Room2/Room2.json").
        virtual bool Arrived(const std::string& file) = 0;
        // How much of what is still coming is in, 0 to 1.
        virtual double Progress() = 0;
    };

    // nullptr: everything is here.
    static void SetSource(std::unique_ptr<Source> source);
    // The content directory's own list of later files, if it has one (the
    // browser build); else everything is here. A broken list is logged and
    // taken as nothing to wait for.
    static void UseContentDirectory();

    // Whether the files of every resource path have arrived: "Scenes/X",
    // "Prefabs/…" and "Images/…" name their .json, "Sounds/…" its .ogg.
    static bool Arrived(const std::vector<std::string>& resourcePaths);
    static double Progress();

    // While one lives, something waits for content (the loading line shows).
    class Waiting {
    public:
        Waiting();
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;
    };
    static bool AnyoneWaiting();

    static constexpr const char* kListFile = "Later.json";
};

}  // namespace engine
