// Until the real start-up exists: one engine window with a small moving test scene.
#include "app/random.h"
#include "engine/frame_clock.h"
#include "engine/window.h"
#include "graphics/solid_rect.h"
#include "platform/clock.h"
#include "platform/os.h"

namespace {

// Coloured blocks that drift and bounce off the window's edges.
class DemoWindow : public OWindow {
 public:
  using OWindow::OWindow;

  bool Open() override {
    static const uint32_t colours[] = {0xD55E00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xCC79A7};
    for (int i = 0; i < 24; ++i) {
      auto* block = new OSolidRect(colours[i % 6]);
      double size = 24 + Random15() % 40;
      block->SetSize(size, size, 0);
      block->SetPosition(Random15() % 700, Random15() % 500, i % 3);
      block->SetVelocity((Random15() % 7) - 3 + 0.5, (Random15() % 7) - 3 + 0.5, 0);
      Add(block);
    }
    fps = 60;
    return OWindow::Open();
  }

  void Tick(uint32_t now) override {
    for (OGraph* g : graphics) {
      if ((g->relX < 0 && g->velX < 0) || (g->relX + g->width > logicalWidth && g->velX > 0)) g->velX = -g->velX;
      if ((g->relY < 0 && g->velY < 0) || (g->relY + g->height > logicalHeight && g->velY > 0)) g->velY = -g->velY;
    }
    OWindow::Tick(now);
  }

  void OnKeyDown(int key, int x, int y) override {
    if (key == platform::VK_ESCAPE || key == platform::VK_RBUTTON) PostClose();
    OWindow::OnKeyDown(key, x, y);
  }
};

}  // namespace

int main() {
  SeedRandom(platform::ProcessorTimeMs());
  OWindow* window;
  {
    WindowCreateParams = WindowParams{};
    WindowCreateParams.background = 0x00FFCCCC;  // lavender: red 204, green 204, blue 255
    WindowCreateParams.style = 3;
    window = new DemoWindow(nullptr);
  }
  if (window->creationFailed) {
    window->Close();
    return 2;
  }
  window->quitOnClose = true;
  window->SetTitle("Plinket");
  window->Open();
  platform::Message m;
  while (platform::GetMessage(m)) platform::DispatchMessage(m);
  FrameClock::Join();
  return platform::QuitCode();
}
