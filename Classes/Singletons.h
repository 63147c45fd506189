#pragma once
// The registry of the game's process-wide managers and stores. Each is made on first use by its
// static getter, which registers how to destroy it as it makes it; the application object's
// destructor destroys them all in the reverse order of their making, so whatever one of them used
// when it was made is still there when it goes.
namespace Singletons {

using Destroy = void (*)();

// Called by a getter right after it made its instance.
void Made(Destroy destroy);
// Destroys every instance made so far, newest first, and those made again while that runs.
void DestroyAll();

}  // namespace Singletons
