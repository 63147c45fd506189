#pragma once
// SDL's software renderer drawing into a surface of w x h pixels, put in as the director's renderer
// with a view of the game's design resolution: real pixels for tests that run on the headless
// fixture. The director owns the renderer, so release() comes after the fixture's tear-down.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace bbtest {

class SoftwareTarget {
  public:
    SoftwareTarget() = default;
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    ~SoftwareTarget() { release(); }

    // Call from SetUp, after the headless fixture's; a failure is reported to the test.
    void install(int w, int h) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_surface, nullptr) << SDL_GetError();
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_sdl, nullptr) << SDL_GetError();
        auto renderer = std::make_unique<eng::SdlRenderer>(m_sdl, m_surface);
        m_renderer = renderer.get();
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(std::move(renderer));
        eng::View* view = eng::View::create("BootBrawl", w, h);
        view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
        director->setView(view);
    }
    // Call after the fixture's tear-down has deleted the director and the renderer with it.
    void release() {
        m_renderer = nullptr;
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_surface) SDL_FreeSurface(m_surface);
        m_sdl = nullptr;
        m_surface = nullptr;
    }

    eng::SdlRenderer* renderer() const { return m_renderer; }  // owned by the director

    // What the renderer has drawn so far.
    eng::RefPtr<eng::Image> readBack() const {
        eng::RefPtr<eng::Image> image(eng::Image::create());
        EXPECT_TRUE(m_renderer && m_renderer->readPixels(*image));
        return image;
    }

  private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    eng::SdlRenderer* m_renderer = nullptr;
};

}  // namespace bbtest
