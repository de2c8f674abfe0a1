#include "tests/desktop/PadsFixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace tolvane {
namespace {

// A pad whose device file is watched: a named pipe stands in for the device file a real pad has
// (SDL's virtual pads have none), written to as the device is when the pad is used.
class PadWatchTest : public testing::PadsTest {
protected:
    PadWatchTest()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "tolvane-pads-XXXXXX").string();
        EXPECT_NE(::mkdtemp(folder.data()), nullptr);
        m_folder = folder;
        device_file = (m_folder / "event0").string();
        EXPECT_EQ(::mkfifo(device_file.c_str(), 0600), 0);
        m_device = ::open(device_file.c_str(), O_RDWR | O_NONBLOCK);
        EXPECT_GE(m_device, 0);
    }
    ~PadWatchTest() override
    {
        ::close(m_device);
        std::filesystem::remove_all(m_folder);
    }

    // What a real pad's device does when the pad is used: it has something to read.
    void device_speaks() { EXPECT_EQ(::write(m_device, "pressed", 7), 7); }
    // Whether the watch has read all the device had to say.
    bool device_drained()
    {
        char byte;
        return ::read(m_device, &byte, 1) < 0 && errno == EAGAIN;
    }
    // The next event, waited for as the desktop's loop waits.
    std::optional<SDL_Event> wait_ms(int ms)
    {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, ms))
            return std::nullopt;
        return event;
    }

private:
    std::filesystem::path m_folder;
    int m_device = -1;
};

// A watched pad needs no reading on a timer; when its device has something to say, the loop is
// woken with an event of the pads' own, the device is read to its end, and the loop's reading of
// the pads then takes the press. Pulled out, the pad stops its watch.
TEST_F(PadWatchTest, APadWhoseDeviceSpeaksWakesTheLoop)
{
    SDL_Joystick* pad = plug_in();
    ASSERT_TRUE(desktop.pads_open());
    EXPECT_FALSE(desktop.pads_unwatched()) << "the pad's device is watched";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    device_speaks();
    std::optional<SDL_Event> const woken = wait_ms(10'000);
    ASSERT_TRUE(woken) << "the device spoke and nothing woke the loop";
    EXPECT_GE(woken->type, SDL_USEREVENT);
    EXPECT_TRUE(device_drained());
    round();
    set(pad, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(shown("Pondleap2").visible()) << "A, read after the wake, opened the game shown";

    SDL_JoystickDetachVirtual(0);
    round();
    EXPECT_FALSE(desktop.pads_open());
}

// Without a device file to watch, or with one that cannot be opened, a pad is read on the loop's timer.
TEST_F(PadWatchTest, APadWithoutADeviceToWatchIsReadOnATimer)
{
    for (std::string const path : { "", "/nonexistent/event0" }) {
        device_file = path;
        plug_in();
        EXPECT_TRUE(desktop.pads_unwatched()) << path;
        SDL_JoystickDetachVirtual(0);
        round();
    }
}

} // namespace
} // namespace tolvane
