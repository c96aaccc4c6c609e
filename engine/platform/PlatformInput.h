#pragma once
// PlatformInput: what the window gathered, handed to the engine. Call once per frame before
// Engine::Step, so that the UI sees the input in that frame's input phase.

class EventSystem;
class Window;

// Polls the window's events and queues its pointer events (mouse and fingers) and typed text on
// `events`.
void PumpWindowInput(Window& window, EventSystem& events);
