/*
 * Tracks the most recently constructed Application and keeps the surface attributes at file scope,
 * outside any instance, while the animation interval goes straight to SceneManager.
 */
#include "engine/application.h"

#include "engine/scene_manager.h"

namespace eng {

namespace {
Application* instance = nullptr;
SurfaceAttributes surface;
}  // namespace

Application::Application() {
  instance = this;
}

Application::~Application() {
  // A newer instance may have taken over; its pointer must stay.
  if (instance == this) instance = nullptr;
}

Application* Application::getInstance() {
  return instance;
}

void Application::setAnimationInterval(double seconds) {
  SceneManager::get().setAnimationInterval(seconds);
}

void Application::setSurfaceAttributes(const SurfaceAttributes& a) {
  surface = a;
}

SurfaceAttributes Application::getSurfaceAttributes() {
  return surface;
}

}  // namespace eng
