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

.PHONY: all deps configure build run serve test bench fuzz tsan install soak play-check clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/plinket/plinket

# The score server on SQLite in the user's data folder, where the game sends
# results by default (http://127.0.0.1:8740); SERVE_ARGS adds options.
serve: build
	@$(BUILD_DIR)/plinket-scores $(SERVE_ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $$b || exit 1; done
	@if [ -x $(BUILD_DIR)/autoplay ]; then $(BUILD_DIR)/autoplay --games 50 --seed 1; fi

fuzz: deps
	@JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_SECONDS)

# The Debian games layout under PREFIX; DESTDIR stages it elsewhere (packaging).
install: build
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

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
