// A scripted player: looks at the game's state after every frame and
// answers with what a player's hand would do next (a pointer move, a press,
// a key). It plays through the menus, the map, the shop, the working days,
// the results, the award windows and the group-photo rounds.
//
// The bot only decides; an Input posts its actions to the engine's window
// (the fake one headless, or the real one under X). A click is a move in
// one frame and a press-and-release in the next, as the GUI takes the
// pointer's position from the frame before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace player {

class Input {
public:
    virtual ~Input() = default;
    virtual void Move(int x, int y) = 0;
    virtual void Down(int x, int y) = 0;
    virtual void Up(int x, int y) = 0;
    // A key with the character it types (0 for none).
    virtual void Key(int vk, int chr) = 0;
};

// How the bot plays.
struct Style {
    std::string name = "Robot";   // typed when the game asks for a player
    // Price level the bot aims for in the catalogue: 3 earns most; 0 is a
    // player who misses the target.
    int aimPrice = 3;
    // Upgrades to buy on the map before playing (level names, e.g.
    // "print2"); bought in order while the money lasts.
    std::vector<std::string> buy;
    // Keys of the debug profile's bank top-up (X) pressed on the map.
    int topUps = 0;
    // With the pause window open after "Sorry": play the day again.
    bool playAgain = true;
};

struct Stats {
    int clicks = 0;
    int photos = 0;         // photos taken
    int prints = 0;         // prints sent off
    int collections = 0;    // cash-desk clicks that collected
    int sorries = 0;        // "Sorry" banners clicked
    int roundsPlaced = 0;   // people dragged in group-photo rounds
    int daysStarted = 0;
    std::vector<std::int32_t> payments;  // each payment into the cash desk
    std::vector<std::int32_t> earningsByDay = std::vector<std::int32_t>(32, -1);
};

class Bot {
public:
    explicit Bot(Input& in, Style s = {}) : style(std::move(s)), input(in) {}

    // Called once after every rendered frame.
    void Frame();

    Style style;
    Stats stats;
    bool idle = false;  // nothing wanted this frame

private:
    enum class Phase { Free, Pressing, Dragging, Releasing, Wait };

    void Click(float x, float y);
    // A drag from (x0, y0) to (x1, y1) in small steps.
    void Drag(float x0, float y0, float x1, float y1);
    bool ClickButton(const char* name);
    void Decide();
    void DecideMenus();
    void DecideMap();
    void DecideShop();
    void DecideDay();
    void DecideStudio();
    void DecideRound();

    Input& input;
    Phase phase = Phase::Free;
    int wait = 0;
    float targetX = 0, targetY = 0;
    std::vector<std::pair<float, float>> path;  // drag steps still to go
    int typed = 0;                               // letters of the name typed
    std::size_t bought = 0;
    int toppedUp = 0;
    bool shopDone = false;
    std::int32_t lastDay = -1;
    std::int32_t lastPending = 0;
};

}  // namespace player
