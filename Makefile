# The two commands of the README:
#   make run   builds Lorvane and starts it in the run folder (run/)
#   make test  builds everything and runs every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR ?= run
CMAKE_FLAGS ?=

# Installing: a command `lorvane`, the three programs it runs, the two
# reader scripts, the manual page and the documents.
PREFIX ?= /usr/local
BINDIR ?= $(PREFIX)/bin
LIBEXECDIR ?= $(PREFIX)/libexec
MANDIR ?= $(PREFIX)/share/man
DOCDIR ?= $(PREFIX)/share/doc/lorvane
PROGRAMDIR = $(LIBEXECDIR)/lorvane
PROGRAMS = LORVANE.EXE LORV286.EXE LORVANE.OVR
READER_SCRIPTS = lorvane-edit.sh lorvane-tag.sh
DOCS = README.md docs/REFERENCE.md docs/INTEGRATION.md

.PHONY: all deps configure build run test sanitize fuzz install uninstall clean-run clean

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Lorvane runs from its own folder, where LORVANE.CFG, the databases and
# LORVANE.OVR live, as the DOS program did.
run: build
	@mkdir -p $(RUN_DIR)
	@cp $(BUILD)/dist/LORVANE.EXE $(BUILD)/dist/LORV286.EXE $(BUILD)/dist/LORVANE.OVR $(RUN_DIR)/
	@cd $(RUN_DIR) && ./LORVANE.EXE $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit and screen tests under the address and undefined-behaviour
# sanitizers, in a build folder of their own.
sanitize:
	@$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="-DLORVANE_SANITIZE=ON"

# The libFuzzer targets, built with clang; FUZZ_SECONDS bounds each run.
fuzz: deps
	@cmake -S . -B build-fuzz -DLORVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_all
	@cd build-fuzz && sh ../tests/fuzz/run-all.sh $(FUZZ_SECONDS)

install: build
	install -d $(DESTDIR)$(BINDIR) $(DESTDIR)$(PROGRAMDIR) $(DESTDIR)$(MANDIR)/man1 $(DESTDIR)$(DOCDIR)
	install -m 755 $(addprefix $(BUILD)/dist/,$(PROGRAMS)) $(DESTDIR)$(PROGRAMDIR)/
	sed 's|@PROGRAMS@|$(PROGRAMDIR)|' scripts/lorvane.in > $(DESTDIR)$(BINDIR)/lorvane.new
	chmod 755 $(DESTDIR)$(BINDIR)/lorvane.new
	mv -f $(DESTDIR)$(BINDIR)/lorvane.new $(DESTDIR)$(BINDIR)/lorvane
	install -m 755 $(addprefix contrib/,$(READER_SCRIPTS)) $(DESTDIR)$(BINDIR)/
	install -m 644 docs/lorvane.1 $(DESTDIR)$(MANDIR)/man1/lorvane.1
	install -m 644 $(DOCS) $(DESTDIR)$(DOCDIR)/

# Removes what install put there, then the folders of the layout that are
# left empty, up to PREFIX but never PREFIX itself.
uninstall:
	rm -f $(DESTDIR)$(BINDIR)/lorvane $(addprefix $(DESTDIR)$(BINDIR)/,$(READER_SCRIPTS))
	rm -f $(addprefix $(DESTDIR)$(PROGRAMDIR)/,$(PROGRAMS))
	rm -f $(DESTDIR)$(MANDIR)/man1/lorvane.1 $(addprefix $(DESTDIR)$(DOCDIR)/,$(notdir $(DOCS)))
	@for dir in $(PROGRAMDIR) $(DOCDIR) $(MANDIR)/man1 $(MANDIR) $(BINDIR) $(LIBEXECDIR) \
	    $(PREFIX)/share/doc $(PREFIX)/share; do \
	  case $$dir in $(PREFIX)/?*) rmdir $(DESTDIR)$$dir 2>/dev/null || true ;; esac; \
	done

clean-run:
	rm -rf $(RUN_DIR)

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
