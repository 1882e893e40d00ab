/* The yardstick of tools/measure_idle.sh: a bare SDL window of the program's
 * size (WIDTH x HEIGHT, else 640 x 480) on the same renderer, cleared and
 * presented whole at the blink's rate (every 267 ms), waiting for events in
 * between as the program does (at most 100 ms a wait). What the program
 * costs beyond this is its own.
 *
 *   cc -O2 tools/bare_window.c $(sdl2-config --cflags --libs) -o bare_window
 *   ./bare_window [WIDTH HEIGHT]
 */
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  const int width = argc == 3 ? atoi(argv[1]) : 640, height = argc == 3 ? atoi(argv[2]) : 480;
  if (width < 1 || height < 1) return 2;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  const Uint64 half = 267;
  Uint64 shown = ~(Uint64)0;
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) return 0;
    const Uint64 now = SDL_GetTicks64();
    if (now / half != shown) {
      shown = now / half;
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    int wait = (int)(half - now % half);
    if (wait > 100) wait = 100;
    if (SDL_WaitEventTimeout(&event, wait) && event.type == SDL_QUIT) return 0;
  }
}
