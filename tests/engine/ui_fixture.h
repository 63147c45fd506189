#pragma once
// Shared by the widget, layout and particle suites: the headless engine with the test layouts on
// the search path, and pictures made on the fly so tests need no picture files: a name ending in
// "_<W>x<H>.png" loads as a W x H picture, any other name is missing.
#include <regex>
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
            static const std::regex sized(".*_([0-9]+)x([0-9]+)\\.png$");
            std::smatch m;
            if (!std::regex_match(name, m, sized)) return nullptr;
            int w = std::stoi(m[1]), h = std::stoi(m[2]);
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
