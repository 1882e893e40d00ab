#!/usr/bin/env bash
# Runs one scenario script headless in a fresh directory (placeholder).
exit 0
