#pragma once
// Shared by the widget, layout and particle suites: the headless engine with the test layouts on
// the search path, and pictures made on the fly so tests need no picture files: a name ending in
// "_<W>x<H>.png" loads as a W x H picture, any other name is missing.
#include <cstdio>
#include <string>

#include "support/Headless.h"

namespace bbtest {

class UiFixture : public Headless {
  protected:
    void SetUp() override {
        Headless::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(std::string(BB_TEST_DATA) + "/layouts");
        eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
        cache->setLoader([cache](const std::string& name) -> eng::Texture* {
            if (eng::Texture* t = cache->getTextureForKey(name)) return t;
            int w = 0, h = 0;
            if (!sizeFromName(name, w, h)) return nullptr;
            std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
            eng::Image* image = eng::Image::create();
            if (!image->initWithRawData(px.data(), w, h)) return nullptr;
            return cache->addImage(*image, name);
        });
    }

    void TearDown() override {
        eng::LayoutLoader::destroyInstance();
        Headless::TearDown();
    }

    // "<anything>_<W>x<H>.png" gives W and H.
    static bool sizeFromName(const std::string& name, int& w, int& h) {
        size_t us = name.rfind('_');
        if (us == std::string::npos || name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0)
            return false;
        char tail = 0;
        std::string dims = name.substr(us + 1, name.size() - 4 - us - 1);
        return std::sscanf(dims.c_str(), "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0 && w <= 4096 &&
               h <= 4096;
    }

    // Makes `node` the content of the running scene and runs one frame, so it is on screen.
    eng::Scene* show(eng::Node* node) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(node);
        eng::Director* director = eng::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        step(1);
        return scene;
    }

    size_t countLog(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : logLines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace bbtest
