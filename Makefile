# Plinket: every target installs what it needs first (scripts/install-deps.sh).
BUILD_DIR := build
ifeq ($(SANITIZE),1)
  BUILD_DIR := build-sanitize
  CMAKE_FLAGS += -DPLINKET_SANITIZE=ON
endif
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
SOAK_GAMES ?= 20
SOAK_SEED ?= 1
PREFIX ?= /usr/local

.PHONY: all deps configure build run serve test bench fuzz tsan install uninstall soak play-check clean

all: build

# What to install for (scripts/install-deps.sh): play, test or package.
DEPS ?= test

deps:
	@bash scripts/install-deps.sh $(DEPS)

# Installs into the Debian games layout (cmake/debian-games.cmake).
configure: deps
	@cmake -S . -B $(BUILD_DIR) -C cmake/debian-games.cmake $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the game and its pictures and sounds: no test, tool or demo is built first.
run: DEPS = play
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target plinket assets
	@$(BUILD_DIR)/plinket/plinket

# The score server on SQLite in the user's data folder, where the game sends
# results by default (http://127.0.0.1:8740); SERVE_ARGS adds options.
serve: build
	@$(BUILD_DIR)/plinket-scores $(SERVE_ARGS)

test: CMAKE_FLAGS += -DPLINKET_TESTS=ON
test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $$b || exit 1; done
	@if [ -x $(BUILD_DIR)/autoplay ]; then $(BUILD_DIR)/autoplay --games 50 --seed 1; fi
	@echo "== idle and start-up under Xvfb (scripts/measure_idle_startup.sh)"
	@PLINKET_GAME=$(BUILD_DIR)/plinket/plinket bash scripts/measure_idle_startup.sh

fuzz: deps
	@JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_SECONDS)

# The Debian games layout under PREFIX, stripped; DESTDIR stages it elsewhere.
# uninstall removes what the last install listed (build/install_manifest.txt).
install: build
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

uninstall:
	@DESTDIR=$(DESTDIR) cmake -DBUILD=$(BUILD_DIR) -DPREFIX=$(PREFIX) -P cmake/uninstall.cmake

tsan: deps
	@JOBS=$(JOBS) bash scripts/tsan.sh

# Whole games under the sanitizers, every skill, effects on and off (scripts/soak.sh).
soak: deps
	@$(MAKE) --no-print-directory build SANITIZE=1 JOBS=$(JOBS)
	@bash scripts/soak.sh $(SOAK_GAMES) $(SOAK_SEED)

# The built game played under Xvfb with real input; screenshots in $(BUILD_DIR)/play-check.
play-check: build
	@PLINKET_GAME=$(BUILD_DIR)/plinket/plinket bash scripts/play-check.sh $(BUILD_DIR)/play-check

clean:
	rm -rf build build-sanitize build-fuzz build-tsan
