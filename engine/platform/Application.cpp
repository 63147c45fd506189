#include "engine/platform/Application.h"

namespace eng {

namespace {

Application* g_application = nullptr;  // not owned: the host owns the application object
GLContextAttrs g_glAttrs;

}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_glAttrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return g_glAttrs; }

}  // namespace eng
