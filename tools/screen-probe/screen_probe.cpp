// Times what the cashier sees: sends a tap or a key through XTest, as the X
// server's own input would arrive, then reads a region of the screen until
// it has stopped changing. An in-process benchmark leaves out the server,
// the toolkit's event filters, layout passes queued for later and the
// window's flush; this does not.
//
//   screen-probe [options] MEASURE [MEASURE...]
//
// A MEASURE is one of
//   tap:NAME@X,Y@RX,RY,RW,RH         a press and release at X,Y
//   key:NAME@X,Y@KEYS@RX,RY,RW,RH    a tap on X,Y (the field that takes the
//                                    keys), then one key per sample,
//                                    cycling through KEYS
//                                    (X keysym names, "+"-separated:
//                                    t+BackSpace)
//   screen-probe pixel X,Y   prints the colour at X,Y as RRGGBB (for a
//                            script to tell which screen is shown)
//
// Several measures are taken in turn, sample by sample, so that a busy
// moment of the machine falls on all of them alike.
//
// Options:
//   --repeat N    samples of each measure (20)
//   --pause MS    between samples (300)
//   --settle MS   the region has settled after MS without a change (300)
//   --hold MS     between a tap's press and release (0)
//   --frames DIR  keeps every distinct frame as a PPM picture
//   --quiet       only the summary lines
//
// For each sample: "first" is the first changed pixel, "last" the last
// change before the region settled (what the cashier can read), "frames"
// how many distinct pictures the region went through (more than one: frames
// were painted on the way). The summary line of each measure gives the
// medians, the maximum of "last" and the most frames.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void sleepMs(double ms)
{
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(ms * 1000)));
}

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Measure {
    bool tap = true;
    std::string name;
    int x = 0, y = 0;
    std::vector<KeySym> keys;
    Area region;
    std::vector<double> firsts, lasts;
    int mostFrames = 0;
    int unchanged = 0;
};

struct Options {
    int repeat = 20;
    double pause = 300;
    double settle = 300;
    double hold = 0;
    std::string frames;
    bool quiet = false;
};

std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(by, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos)
            return parts;
        from = at + 1;
    }
}

bool parseMeasure(const std::string& text, Measure& m)
{
    const std::vector<std::string> parts = split(text, '@');
    const std::size_t colon = parts[0].find(':');
    if (colon == std::string::npos)
        return false;
    const std::string kind = parts[0].substr(0, colon);
    m.name = parts[0].substr(colon + 1);
    m.tap = kind == "tap";
    if (!m.tap && kind != "key")
        return false;
    if (parts.size() != (m.tap ? 3u : 4u))
        return false;
    if (std::sscanf(parts[1].c_str(), "%d,%d", &m.x, &m.y) != 2)
        return false;
    if (!m.tap)
        for (const std::string& name : split(parts[2], '+')) {
            const KeySym key = XStringToKeysym(name.c_str());
            if (key == NoSymbol) {
                std::fprintf(stderr, "unknown key %s\n", name.c_str());
                return false;
            }
            m.keys.push_back(key);
        }
    Area& r = m.region;
    return std::sscanf(parts.back().c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) == 4 && r.w > 0 && r.h > 0;
}

// The region's pixels, as the server holds them.
class Picture {
public:
    Picture(Display* display, const Area& r)
        : m_image(XGetImage(display, DefaultRootWindow(display), r.x, r.y, unsigned(r.w), unsigned(r.h), AllPlanes,
                            ZPixmap))
    {
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&& other) noexcept : m_image(std::exchange(other.m_image, nullptr)) { }
    Picture& operator=(Picture&& other) noexcept
    {
        std::swap(m_image, other.m_image);
        return *this;
    }
    ~Picture()
    {
        if (m_image)
            XDestroyImage(m_image);
    }

    bool valid() const { return m_image != nullptr; }
    bool operator==(const Picture& other) const
    {
        return std::memcmp(m_image->data, other.m_image->data, std::size_t(m_image->bytes_per_line) * m_image->height)
               == 0;
    }

    void save(const std::string& path) const
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return;
        std::fprintf(file, "P6\n%d %d\n255\n", m_image->width, m_image->height);
        std::vector<unsigned char> row(std::size_t(m_image->width) * 3);
        for (int y = 0; y < m_image->height; ++y) {
            for (int x = 0; x < m_image->width; ++x) {
                const unsigned long pixel = XGetPixel(m_image, x, y);
                row[std::size_t(x) * 3] = (pixel >> 16) & 255;
                row[std::size_t(x) * 3 + 1] = (pixel >> 8) & 255;
                row[std::size_t(x) * 3 + 2] = pixel & 255;
            }
            std::fwrite(row.data(), 1, row.size(), file);
        }
        std::fclose(file);
    }

private:
    XImage* m_image;
};

void send(Display* display, Measure& m, int sample, const Options& options)
{
    if (m.tap) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        if (options.hold > 0) {
            XFlush(display);
            sleepMs(options.hold);
        }
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    } else {
        const KeyCode code = XKeysymToKeycode(display, m.keys[std::size_t(sample) % m.keys.size()]);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
    XFlush(display);
}

void sampleOnce(Display* display, Measure& m, int sample, const Options& options)
{
    // The pointer first, and time for whatever it stirs (a hover) to settle.
    // Before a key, a tap there: the window that last raised itself holds
    // the server's input focus, whatever lies under the pointer.
    XTestFakeMotionEvent(display, -1, m.x, m.y, CurrentTime);
    if (!m.tap) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    XSync(display, False);
    sleepMs(m.tap ? 50 : 150);
    Picture shown(display, m.region);
    const std::string framePrefix = options.frames.empty()
        ? std::string()
        : options.frames + "/" + m.name + "-" + std::to_string(sample + 1);
    if (!framePrefix.empty())
        shown.save(framePrefix + "-0.ppm");
    const double start = nowMs();
    send(display, m, sample, options);
    double first = -1, last = -1, lastChange = nowMs();
    int frames = 0;
    while (nowMs() - lastChange < options.settle && nowMs() - start < 20000) {
        Picture now(display, m.region);
        const double at = nowMs() - start;
        if (!now.valid())
            break;
        if (!(now == shown)) {
            ++frames;
            if (first < 0)
                first = at;
            last = at;
            lastChange = nowMs();
            if (!framePrefix.empty())
                now.save(framePrefix + "-" + std::to_string(frames) + "-" + std::to_string(int(at)) + "ms.ppm");
            shown = std::move(now);
        }
        sleepMs(0.2);
    }
    if (!options.quiet)
        std::printf("%-12s sample %2d  first %7.1f ms  last %7.1f ms  frames %d\n", m.name.c_str(), sample + 1, first,
                    last, frames);
    if (first < 0) {
        ++m.unchanged;
        return;
    }
    m.firsts.push_back(first);
    m.lasts.push_back(last);
    m.mostFrames = std::max(m.mostFrames, frames);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: screen-probe [--repeat N] [--pause MS] [--settle MS] [--hold MS] [--frames DIR] [--quiet]\n"
                 "                    tap:NAME@X,Y@RX,RY,RW,RH | key:NAME@X,Y@KEY+KEY@RX,RY,RW,RH ...\n");
    return 2;
}

} // namespace

int printPixel(const char* at)
{
    Area r{0, 0, 1, 1};
    if (std::sscanf(at, "%d,%d", &r.x, &r.y) != 2)
        return usage();
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 3;
    XImage* image = XGetImage(display, DefaultRootWindow(display), r.x, r.y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 3;
    std::printf("%06lx\n", XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "pixel")
        return printPixel(argv[2]);
    Options options;
    std::vector<Measure> measures;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--repeat" && hasValue)
            options.repeat = std::atoi(argv[++i]);
        else if (arg == "--pause" && hasValue)
            options.pause = std::atof(argv[++i]);
        else if (arg == "--settle" && hasValue)
            options.settle = std::atof(argv[++i]);
        else if (arg == "--hold" && hasValue)
            options.hold = std::atof(argv[++i]);
        else if (arg == "--frames" && hasValue)
            options.frames = argv[++i];
        else if (arg == "--quiet")
            options.quiet = true;
        else {
            Measure m;
            if (!parseMeasure(arg, m)) {
                std::fprintf(stderr, "cannot read %s\n", arg.c_str());
                return usage();
            }
            measures.push_back(std::move(m));
        }
    }
    if (measures.empty() || options.repeat < 1)
        return usage();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display (DISPLAY)\n");
        return 3;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "the display has no XTest\n");
        return 3;
    }
    for (int sample = 0; sample < options.repeat; ++sample)
        for (Measure& m : measures) {
            sampleOnce(display, m, sample, options);
            std::fflush(stdout);
            sleepMs(options.pause);
        }
    int status = 0;
    for (const Measure& m : measures) {
        if (m.lasts.empty()) {
            std::printf("%-12s the region never changed\n", m.name.c_str());
            status = 1;
            continue;
        }
        std::printf("%-12s median first %6.1f ms  median last %6.1f ms  max last %6.1f ms  most frames %d  "
                    "(%zu of %d samples changed it)\n",
                    m.name.c_str(), median(m.firsts), median(m.lasts),
                    *std::max_element(m.lasts.begin(), m.lasts.end()), m.mostFrames, m.lasts.size(), options.repeat);
    }
    XCloseDisplay(display);
    return status;
}
