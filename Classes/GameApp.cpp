#include "GameApp.h"

#include "engine/Engine.h"

eng::Application* eng::createApplication() { return new GameApp(); }

GameApp::GameApp() { eng::log("++++++++++++++ffffffffff+++++++++++++++"); }

GameApp::~GameApp() {}

void GameApp::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    eng::Application::setGLContextAttrs(attrs);
    eng::log("++++++++++++++gggggg+++++++++++++++");
}

bool GameApp::applicationDidFinishLaunching() {
    eng::log("++++++++++++++eeeeeeee+++++++++++++++");
    auto* director = eng::Director::getInstance();
    if (!director->getView()) director->setView(eng::View::create("BootBrawl"));
    director->getView()->setTitle("BootBrawl");
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->getView()->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
    director->runWithScene(eng::Scene::create());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::getInstance()->pauseAllEffects();
    eng::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::getInstance()->resumeAllEffects();
}
